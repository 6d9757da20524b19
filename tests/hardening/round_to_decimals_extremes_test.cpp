// SPDX-License-Identifier: MIT
// roundToDecimals with decimal counts whose power of ten is no finite
// double: a number never turns into a NaN there, and no count, however
// large or small, overflows the arithmetic on int.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "core/ieee_arithmetic.h"

namespace orvandel {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kTiny = std::numeric_limits<double>::denorm_min();

TEST(RoundToDecimalsExtremes, CountsBeyondTheDoublePowersOfTen) {
  struct Case {
    double x;
    int n;
    double expected;
  };
  const Case cases[] = {
      // a × 10^n beyond the double range: ±infinity, as for n <= 308.
      {5.0, 309, kInf},
      {-5.0, 400, -kInf},
      {1e-300, INT_MAX, kInf},
      // a × 10^n still in range: the value rounded at a decimal far below it.
      {1e-300, 309, 1e-300},
      {1e-300, 400, 1e-300},
      // Subnormal values against the decimal 10^-309: below its half, above it.
      {4e-310, 309, 0.0},
      {6e-310, 309, 1e-309},
      {-6e-310, 309, -1e-309},
      // Every finite value is below half of 10^309: it rounds to a zero of its sign.
      {5.0, -309, 0.0},
      {-1.7976931348623157e308, -400, -0.0},
      {kTiny, INT_MIN, 0.0},
      // Infinities stay what they are for every count.
      {kInf, -309, kInf},
      {-kInf, INT_MIN, -kInf},
      {kInf, 309, kInf},
  };
  for (const Case& c : cases) {
    const double r = roundToDecimals(c.x, c.n);
    EXPECT_EQ(bitsOf(r), bitsOf(c.expected)) << c.x << " to " << c.n << " decimals gives " << r;
  }
}

}  // namespace
}  // namespace orvandel
