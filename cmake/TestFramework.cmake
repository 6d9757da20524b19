# SPDX-License-Identifier: MIT
# GoogleTest and the way its tests are listed. A cross build compiles
# GoogleTest from source for the target, runs every test program through
# the emulator (Wine for Windows, Node.js for WebAssembly) and lists the
# tests only when CTest starts, so that building never runs the emulator.
include(GoogleTest)

if(CMAKE_CROSSCOMPILING)
  set(ORVANDEL_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH
      "GoogleTest sources, compiled for the target in a cross build (Debian: package googletest)")
  if(NOT EXISTS ${ORVANDEL_GOOGLETEST_SOURCE_DIR}/CMakeLists.txt)
    message(FATAL_ERROR "No GoogleTest sources in ORVANDEL_GOOGLETEST_SOURCE_DIR "
                        "(${ORVANDEL_GOOGLETEST_SOURCE_DIR})")
  endif()
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  if(EMSCRIPTEN)
    # The WebAssembly programs have no threads and catch no exceptions;
    # GoogleTest leaves its death tests out there by itself (no fork).
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  endif()
  add_subdirectory(${ORVANDEL_GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest
                   EXCLUDE_FROM_ALL SYSTEM)
  if(EMSCRIPTEN)
    target_compile_definitions(gtest PUBLIC GTEST_HAS_EXCEPTIONS=0)
  endif()
else()
  find_package(GTest REQUIRED)
endif()

if(WIN32 AND CMAKE_CROSSCOMPILING)
  include(${CMAKE_CURRENT_LIST_DIR}/WineTesting.cmake)
endif()

# gtest_discover_tests with the project's defaults; under Wine every test
# needs the prepared prefix (fixture wine_prefix).
function(orvandel_discover_tests target)
  if(WIN32 AND CMAKE_CROSSCOMPILING)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 120 DISCOVERY_MODE PRE_TEST ${ARGN}
                         PROPERTIES FIXTURES_REQUIRED wine_prefix)
  elseif(CMAKE_CROSSCOMPILING)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST ${ARGN})
  else()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 ${ARGN})
  endif()
endfunction()
