# SPDX-License-Identifier: MIT
# Whole-tree instrumentation, applied to every target of the build:
#   ORVANDEL_SANITIZE      AddressSanitizer (with LeakSanitizer) and
#                          UndefinedBehaviorSanitizer, any report fatal;
#   ORVANDEL_BUILD_FUZZERS the same plus libFuzzer's coverage (clang only),
#                          for the targets under fuzz/.
# float-divide-by-zero stays off: the formulas divide by zero on purpose and
# show the IEEE infinities and NaNs.
option(ORVANDEL_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(ORVANDEL_BUILD_FUZZERS "Build the libFuzzer targets under fuzz/ (clang)" OFF)

if(ORVANDEL_SANITIZE OR ORVANDEL_BUILD_FUZZERS)
  set(ORVANDEL_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
      -fno-omit-frame-pointer)
  add_compile_options(${ORVANDEL_SANITIZER_FLAGS})
  add_link_options(${ORVANDEL_SANITIZER_FLAGS})
endif()

if(ORVANDEL_BUILD_FUZZERS)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ORVANDEL_BUILD_FUZZERS needs clang (libFuzzer)")
  endif()
  # Coverage feedback everywhere; the fuzzer's main is linked into the
  # targets under fuzz/ alone.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
