// SPDX-License-Identifier: MIT
// Number to text, in the general format that the result boxes show:
// at most P significant digits, trailing zeros dropped, exponent form with a
// signed exponent of three digits or more below 1e-4 and from 10^P on, and
// "1.#INF", "-1.#INF", "-1.#IND", "1.#QNAN", "-1.#QNAN" for the values that
// are no finite numbers.
#pragma once

#include <cstddef>
#include <string>

#include "core/ieee_arithmetic.h"

namespace orvandel {

// The exact digits of |value| are first rounded half up to 17 significant
// digits, then that string half up to P digits (P >= 1).
std::string formatGeneral(double value, int P);

// formatGeneral with P = 13: the text of every result.
std::string formatDouble(double x);

// formatDouble(roundToDecimals(x, 3)), the text a result box shows, the
// same to the byte; ordinary magnitudes take integer arithmetic alone.
std::string formatThreeDecimals(double x);

// The longest text formatDouble gives: a sign, 13 digits, a point and an
// exponent of three digits ("-1.234567890123e-308").
inline constexpr std::size_t kLongestDoubleText = 21;

// The same text into `out`, which holds kLongestDoubleText bytes; its
// length. No string is made.
std::size_t formatThreeDecimals(double x, char* out);

// The single rounded half away from zero to 6 significant digits, shown with
// P = 6; every NaN is "1.#QNAN".
std::string formatFloat(single x);

}  // namespace orvandel
