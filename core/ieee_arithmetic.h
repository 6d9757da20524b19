// SPDX-License-Identifier: MIT
// The arithmetic model of the calculators: IEEE 754 binary32 values held by
// the windows, binary64 intermediates, and the few operations on them whose
// results the boxes show.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace orvandel {

using single = float;
static_assert(std::numeric_limits<single>::is_iec559 && sizeof(single) == 4);
static_assert(std::numeric_limits<double>::is_iec559 && sizeof(double) == 8);

// The NaN of every invalid operation: sign bit set, quiet bit alone.
inline constexpr std::uint64_t kDefaultNaNBits = 0xFFF8000000000000ULL;
inline constexpr std::uint32_t kDefaultSingleNaNBits = 0xFFC00000U;

double defaultNaN();
bool isDefaultNaN(double x);

// Any NaN becomes the default NaN; other values pass unchanged. Formula
// results go through it so that a processor whose invalid operations give
// another NaN still shows "-1.#IND". Inline, as the formulas and the box
// readers call it for each value.
inline double canonicalNaN(double x) { return std::isnan(x) ? defaultNaN() : x; }

namespace detail {
single singleOfNaN(double nan);
}  // namespace detail

// Binary64 to binary32, nearest with ties to even; a NaN keeps its sign.
inline single toSingle(double x) {
  return std::isnan(x) ? detail::singleOfNaN(x) : static_cast<single>(x);
}

// x to the power y; invalid cases give the default NaN, a NaN base with a
// non-zero exponent comes back unchanged. The exponents 2 and −0.25 of the
// formulas are correctly rounded, the same on every platform.
double power(double x, double y);

// Correctly rounded square root; a negative x gives the default NaN.
double squareRoot(double x);

// Rounds half away from zero at the n-th decimal (n < 0: tens, hundreds, ...),
// counting a scaled fraction of 0.5 - 1e-12 or more as a half.
double roundToDecimals(double x, int n);

std::uint64_t bitsOf(double x);
std::uint32_t bitsOf(single x);

}  // namespace orvandel
