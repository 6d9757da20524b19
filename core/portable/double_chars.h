// SPDX-License-Identifier: MIT
// Decimal texts of doubles: std::to_chars and std::from_chars where the
// standard library has them for floating point (__cpp_lib_to_chars), and
// elsewhere replacements built on the C library (double_chars.cpp), which
// give the same characters. Both are compiled everywhere, so that a test
// can hold the replacements against the standard functions.
#pragma once

#include <version>

#include <charconv>
#include <system_error>

namespace orvandel {

namespace fallback {

std::to_chars_result shortestChars(char* first, char* last, double value);
std::to_chars_result scientificChars(char* first, char* last, double value, int precision);
std::from_chars_result readDecimal(const char* first, const char* last, double& value);

}  // namespace fallback

// The shortest text that reads back as `value`, in the fixed or the
// exponent form, whichever is shorter (fixed on a tie): std::to_chars
// without a format.
inline std::to_chars_result shortestChars(char* first, char* last, double value) {
#if defined(__cpp_lib_to_chars)
  return std::to_chars(first, last, value);
#else
  return fallback::shortestChars(first, last, value);
#endif
}

// "d.ddd…e±xx" with `precision` digits after the point, correctly rounded
// from the exact value: std::to_chars in the scientific format.
inline std::to_chars_result scientificChars(char* first, char* last, double value, int precision) {
#if defined(__cpp_lib_to_chars)
  return std::to_chars(first, last, value, std::chars_format::scientific, precision);
#else
  return fallback::scientificChars(first, last, value, precision);
#endif
}

// A decimal number "[-]digits[.digits][e[±]digits]" at `first`, correctly
// rounded: std::from_chars in the general format, except that the words
// inf and nan are not numbers here. Beyond the range of doubles (±infinity,
// or zero from non-zero digits) it gives result_out_of_range and leaves
// `value` as it was.
inline std::from_chars_result readDecimal(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars)
  const char* p = first != last && *first == '-' ? first + 1 : first;
  if (p == last || !((*p >= '0' && *p <= '9') || *p == '.')) {
    return {first, std::errc::invalid_argument};
  }
  return std::from_chars(first, last, value, std::chars_format::general);
#else
  return fallback::readDecimal(first, last, value);
#endif
}

}  // namespace orvandel
