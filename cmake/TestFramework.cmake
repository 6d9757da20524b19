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

# orvandel_add_test_program(<target> [WIN32] SOURCES <file>... [LINK <library>...]
#                           [STRICT_IEEE] [DISCOVER [<gtest_discover_tests option>...]]
#                           [ENVIRONMENT <variable=value>...])
# Every program of the tests, GoogleTest or not, is made by this one call: the
# project's warnings (errors in the test presets), the strict IEEE
# arithmetic with STRICT_IEEE, and with DISCOVER its GoogleTest tests listed
# when CTest starts (never while building: in the Windows tree listing runs
# Wine), each test under Wine needing the prepared prefix (fixture
# wine_prefix). ENVIRONMENT sets the discovered tests' environment. The
# sanitizer flags reach it with the whole tree's.
function(orvandel_add_test_program target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "WIN32;STRICT_IEEE" "" "SOURCES;LINK;DISCOVER;ENVIRONMENT")
  if(NOT arg_SOURCES)
    message(FATAL_ERROR "orvandel_add_test_program(${target}): no SOURCES")
  endif()
  set(kind)
  if(arg_WIN32)
    set(kind WIN32)
  endif()
  add_executable(${target} ${kind} ${arg_SOURCES})
  target_link_libraries(${target} PRIVATE ${arg_LINK})
  orvandel_target_defaults(${target})
  if(arg_STRICT_IEEE)
    orvandel_strict_ieee(${target})
  endif()
  if(NOT "DISCOVER" IN_LIST ARGN)
    return()
  endif()
  set(options ${arg_DISCOVER})
  set(timeout 60)
  if(WIN32 AND CMAKE_CROSSCOMPILING)
    set(timeout 120)
    # One PROPERTIES list: the fixture joins the caller's properties.
    list(FIND options PROPERTIES at)
    if(at EQUAL -1)
      list(APPEND options PROPERTIES FIXTURES_REQUIRED wine_prefix)
    else()
      math(EXPR at "${at} + 1")
      list(INSERT options ${at} FIXTURES_REQUIRED wine_prefix)
    endif()
  endif()
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT ${timeout} DISCOVERY_MODE PRE_TEST ${options})
  if(arg_ENVIRONMENT)
    # The listing writes each element of a property's list as a value of
    # its own, so an ENVIRONMENT among its PROPERTIES keeps only its first
    # variable. It is set once the tests are listed, by a file CTest reads
    # after the listing's.
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_environment.cmake)
    file(WRITE ${script}
         "if(${target}_TESTS)\n"
         "  set_tests_properties(\${${target}_TESTS} PROPERTIES ENVIRONMENT [==[${arg_ENVIRONMENT}]==])\n"
         "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
  endif()
endfunction()

# orvandel_x_client_tests(<test>...): tests whose programs talk to an X
# server. Under the sanitizers, libxkbcommon-x11 reads the server's keymap
# names with a strndup longer than their buffer; that is the library's, not
# the program's, and stays out of the reports.
function(orvandel_x_client_tests)
  if(ORVANDEL_SANITIZE)
    set_tests_properties(${ARGN} PROPERTIES
                         ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::intercept_strndup=0")
  endif()
endfunction()

# orvandel_wine_tests(<test>...): tests that run a program under Wine, in
# the build's prepared prefix.
function(orvandel_wine_tests)
  if(WIN32 AND CMAKE_CROSSCOMPILING)
    set_tests_properties(${ARGN} PROPERTIES FIXTURES_REQUIRED wine_prefix)
  endif()
endfunction()
