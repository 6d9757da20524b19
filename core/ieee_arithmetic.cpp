// SPDX-License-Identifier: MIT
#include "core/ieee_arithmetic.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/portable/bit_cast.h"
#include "core/powers_of_ten.h"
#include "core/reciprocal_fourth_root.h"

namespace orvandel {

std::uint64_t bitsOf(double x) { return bitCast<std::uint64_t>(x); }
std::uint32_t bitsOf(single x) { return bitCast<std::uint32_t>(x); }

double defaultNaN() { return bitCast<double>(kDefaultNaNBits); }
bool isDefaultNaN(double x) { return bitsOf(x) == kDefaultNaNBits; }

single detail::singleOfNaN(double nan) {
  // Keep the sign, the quiet bit and the top of the payload, as the
  // hardware conversion does; the default NaN becomes 0xFFC00000.
  const std::uint64_t b = bitsOf(nan);
  const auto sign = static_cast<std::uint32_t>(b >> 63) << 31;
  const auto payload = static_cast<std::uint32_t>((b >> 29) & 0x003FFFFFU);
  return bitCast<single>(sign | 0x7FC00000U | payload);
}

double power(double x, double y) {
  if (std::isnan(x)) return y == 0.0 ? 1.0 : x;
  if (std::isnan(y)) return y;
  if (y == 2.0) return x * x;  // exact square, correctly rounded
  if (y == -0.25) {
    if (std::isinf(x)) return 0.0;
    if (x == 0.0) return std::numeric_limits<double>::infinity();
    if (x < 0.0) return defaultNaN();
    return reciprocalFourthRoot(x);
  }
  // No calculator raises to another exponent; here the C library's last
  // bit may differ from one platform to the next.
  const double r = std::pow(x, y);
  return canonicalNaN(r);
}

double squareRoot(double x) {
  if (std::isnan(x)) return x;
  if (x < 0.0) return defaultNaN();
  return std::sqrt(x);
}

namespace {

// 0 <= n <= kLargestDoublePower: the double nearest 10^n.
double powerOfTen(int n) { return kPowersOfTen[n]; }

// Integer part toward zero and the half test, kept in doubles: the scaled
// value can lie far beyond any integer type.
double roundScaled(double w) {
  double i = std::trunc(w);
  const double f = w - i;
  if (f >= 0.5) i = i + 1.0;
  return i;
}

// 10^n is a finite double up to this n.
constexpr int kLargestDoublePower = kLargestDoublePowerOfTen;

// n above kLargestDoublePower: the same steps with the power of ten in long
// double, whose range holds it; from n = 700 on, a × 10^n exceeds the double
// range for every non-zero a, so the count is capped there.
double roundBeyondDoublePowers(double a, int n) {
  long double p = 1.0L;
  for (int k = 0; k < std::min(n, 700); ++k) p *= 10.0L;
  const double v = static_cast<double>(static_cast<long double>(a) * p);
  const double w = v + 1e-12;
  return static_cast<double>(static_cast<long double>(roundScaled(w)) / p);
}

}  // namespace

double roundToDecimals(double x, int n) {
  if (x == 0.0 || std::isnan(x)) return x;
  const double a = std::fabs(x);
  double r;
  if (n > kLargestDoublePower) {
    r = roundBeyondDoublePowers(a, n);
  } else if (n < -kLargestDoublePower) {
    // Every finite a is below half of 10^309, so it rounds to zero; this
    // also keeps -n from overflowing for the smallest int.
    r = std::isinf(a) ? a : 0.0;
  } else if (n > 0) {
    const double p = powerOfTen(n);
    const double v = a * p;
    const double w = v + 1e-12;
    r = roundScaled(w) / p;
  } else if (n == 0) {
    const double w = a + 1e-12;
    r = roundScaled(w);
  } else {
    const double p = powerOfTen(-n);
    const double v = a / p;
    const double w = v + 1e-12;
    r = roundScaled(w) * p;
  }
  return x < 0.0 ? -r : r;
}

}  // namespace orvandel
