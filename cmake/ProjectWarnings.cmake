# SPDX-License-Identifier: MIT
# Warnings for the project's own targets (the program's and the tests'; not
# for generated sources), and the strict IEEE arithmetic that the figures
# depend on: no fused multiply-add, no fast-math.
option(ORVANDEL_WARNINGS_AS_ERRORS "Make the project's warnings errors" OFF)

function(orvandel_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
    -Wno-sign-conversion)
  if(ORVANDEL_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

function(orvandel_strict_ieee target)
  target_compile_options(${target} PRIVATE -ffp-contract=off -fno-fast-math
    -fno-associative-math -fno-reciprocal-math)
  # WebAssembly rounds to nearest alone: there is no other mode to respect.
  if(NOT EMSCRIPTEN)
    target_compile_options(${target} PRIVATE -frounding-math)
  endif()
endfunction()
