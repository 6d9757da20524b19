# SPDX-License-Identifier: MIT
# The worked examples of tests/support/worked_examples.tsv as a C++ header,
# "tests/support/worked_examples.h", written into the build tree when CMake
# configures (again whenever the file changes) and reached through the
# interface library orvandel::worked_examples. A line that does not read
# as the file's first comment says stops the configuration with its number.
set(orvandel_examples_file ${PROJECT_SOURCE_DIR}/tests/support/worked_examples.tsv)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${orvandel_examples_file})
file(STRINGS ${orvandel_examples_file} orvandel_example_lines ENCODING UTF-8)

# box=text pairs, apart by spaces, as the rows of a C++ array of BoxText.
function(orvandel_box_texts field where out)
  string(REPLACE " " ";" pairs "${field}")
  set(rows "")
  foreach(pair IN LISTS pairs)
    if(NOT pair MATCHES "^([^=]+)=([^=]+)$")
      message(FATAL_ERROR "${where}: \"${pair}\" is not BOX=TEXT")
    endif()
    string(APPEND rows "    {\"${CMAKE_MATCH_1}\", \"${CMAKE_MATCH_2}\"},\n")
  endforeach()
  set(${out} "${rows}" PARENT_SCOPE)
endfunction()

set(orvandel_example_arrays "")
set(orvandel_example_rows "")
set(orvandel_line_number 0)
set(orvandel_example_count 0)
foreach(line IN LISTS orvandel_example_lines)
  math(EXPR orvandel_line_number "${orvandel_line_number} + 1")
  if(line MATCHES "^#" OR line STREQUAL "")
    continue()
  endif()
  set(where "tests/support/worked_examples.tsv:${orvandel_line_number}")
  if(line MATCHES "[\"\\\\]")
    message(FATAL_ERROR "${where}: a quotation mark or a backslash")
  endif()
  if(NOT line MATCHES "^([a-z0-9_]+)\t([A-Za-z]+)\t([^\t]+)\t([^\t]+)$")
    message(FATAL_ERROR "${where}: not four fields NAME, WINDOW, TYPED, SHOWN apart by tabs")
  endif()
  set(name ${CMAKE_MATCH_1})
  set(window ${CMAKE_MATCH_2})
  set(shown_field "${CMAKE_MATCH_4}")
  orvandel_box_texts("${CMAKE_MATCH_3}" "${where}" typed)
  orvandel_box_texts("${shown_field}" "${where}" shown)
  string(APPEND orvandel_example_arrays
         "inline constexpr BoxText k_${name}_typed[] = {\n${typed}};\n"
         "inline constexpr BoxText k_${name}_shown[] = {\n${shown}};\n")
  string(APPEND orvandel_example_rows
         "    {\"${name}\", WindowKey::${window}, detail::k_${name}_typed, detail::k_${name}_shown},\n")
  math(EXPR orvandel_example_count "${orvandel_example_count} + 1")
endforeach()

file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/tests/support/worked_examples.h
     CONTENT [[// Generated from tests/support/worked_examples.tsv by cmake/WorkedExamples.cmake; do not edit.
// The worked examples of the four calculators: the texts typed into each
// window's input boxes, in reading order, and the texts that every output
// box then shows.
#pragma once

#include <span>
#include <string_view>

#include "ui/model/window_key.h"

namespace orvandel::examples {

struct BoxText {
  std::string_view box;
  std::string_view text;
};

struct WorkedExample {
  std::string_view name;
  WindowKey window;
  std::span<const BoxText> typed;
  std::span<const BoxText> shown;
};

namespace detail {
@orvandel_example_arrays@}  // namespace detail

inline constexpr WorkedExample kWorkedExamples[@orvandel_example_count@] = {
@orvandel_example_rows@};

// The first example of `window`, the one to work through when one is enough;
// nullptr for a window without examples.
constexpr const WorkedExample* firstExampleOf(WindowKey window) {
  for (const WorkedExample& example : kWorkedExamples) {
    if (example.window == window) return &example;
  }
  return nullptr;
}

}  // namespace orvandel::examples
]] @ONLY)

add_library(orvandel_worked_examples INTERFACE)
add_library(orvandel::worked_examples ALIAS orvandel_worked_examples)
target_include_directories(orvandel_worked_examples INTERFACE ${CMAKE_BINARY_DIR}/generated)
