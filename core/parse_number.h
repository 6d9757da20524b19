// SPDX-License-Identifier: MIT
// Box text to number. A text reads as the decimal number at its start and as
// +0 when it begins with none; nothing is ever refused.
#pragma once

#include <string>
#include <string_view>

namespace orvandel {

// Replaces the full-width forms of ASCII signs (the full-width row of code
// page 936, the ideographic space, the full-width tilde and the two stars)
// by their ASCII characters; every other character is copied. Invalid UTF-8
// bytes are copied one by one and so end a number; a sequence cut off at the
// end of the text is dropped, like a lone lead byte of a GBK text.
std::string foldFullWidth(std::string_view text);

// The longest prefix "[sign] mantissa [exponent]" after leading blanks, with
// e, E, d or D as exponent letters, rounded to the nearest double; ±infinity
// beyond the range, a signed zero below it, +0 when the prefix has no digit.
double parseNumber(std::string_view text);

// The plainest whole number text, "[sign] digits [. digits]" with one to
// 15 digits and nothing else: true, and parseNumber's double for it in
// `value`, found in one pass; false for any other text.
bool parsePlainDecimal(std::string_view text, double& value);

}  // namespace orvandel
