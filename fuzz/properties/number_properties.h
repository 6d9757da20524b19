// SPDX-License-Identifier: MIT
// Properties of the value operations that must hold for every input. Each
// check returns an empty string when the property holds and otherwise says
// what broke, so that the fuzz targets and the random tests share them.
#pragma once

#include <string>
#include <string_view>

#include "core/ieee_arithmetic.h"

namespace orvandel::hardening {

// The grammar of a text of formatGeneral with P digits for a finite or a
// non-finite value: one of the five special texts exactly when the value is
// not finite; otherwise a fixed or exponent form with no trailing full stop,
// no trailing zero after the full stop, at most P significant digits, and a
// signed exponent of three digits or more used exactly when E < -4 or E >= P.
std::string checkFormatGrammar(std::string_view text, int P, bool finite);

// formatDouble(x): the grammar, the digits of x rounded as the format
// prescribes (17 digits half up, then 13 half up), and the round trip
// formatDouble(parseNumber(t)) == t for every finite text t.
std::string checkFormatDouble(double x);

// formatFloat(x): the grammar with P = 6, the exact value rounded half away
// from zero to six digits, and for normal singles the round trip through
// parseNumber and toSingle.
std::string checkFormatFloat(single x);

// roundToDecimals(x, n): zeros and NaNs unchanged, symmetric in the sign,
// within half a unit of the n-th decimal, unchanged by a second rounding,
// and for n = 3 a result that formatDouble writes with at most three
// decimals in fixed form below 10^13.
std::string checkRoundToDecimals(double x, int n);

// parseNumber on any bytes: never a NaN, the same value whether the text
// is folded first or read as it is, and the value of the C library's
// correctly rounded conversion of the number at the start of the folded text.
std::string checkParseBytes(std::string_view bytes);

// parseNumber on a valid UTF-8 text: as above, with the full-width fold
// done by code point, independently of the implementation's decoder.
std::string checkParseUtf8(std::u32string_view codePoints);

// Arbitrary bytes as code points that favour what a person types or pastes:
// ASCII, the full-width forms, blanks, Chinese, other scripts and emoji.
std::u32string codePointsFromBytes(std::string_view bytes);
std::string encodeUtf8(std::u32string_view codePoints);

}  // namespace orvandel::hardening
