// SPDX-License-Identifier: MIT
#include "core/ieee_arithmetic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/format_number.h"
#include "core/portable/bit_cast.h"

namespace orvandel {
namespace {

// Pins down the arithmetic the formulas rest on: narrowing to single, decimal rounding, powers,
// square roots and the one NaN pattern that prints as "-1.#IND". Results are compared as bits
// wherever == is too weak, because it treats -0 and +0 as equal and a NaN as unequal to itself.
// Each test stands alone.
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(ToSingle, NarrowsToNearestAndKeepsSpecialValues) {
  EXPECT_EQ(static_cast<double>(toSingle(0.1)), 0.100000001490116119384765625);
  // 1e39 is past the largest single, about 3.4e38, so it narrows to an infinity and not to the
  // largest finite value.
  EXPECT_EQ(toSingle(1e39), std::numeric_limits<single>::infinity());
  EXPECT_EQ(toSingle(-1e39), -std::numeric_limits<single>::infinity());
  EXPECT_EQ(bitsOf(toSingle(defaultNaN())), kDefaultSingleNaNBits);
  EXPECT_EQ(bitsOf(toSingle(-0.0)), 0x80000000U);
  // Far below half the smallest subnormal single, about 1.4e-45, so it becomes +0.
  EXPECT_EQ(bitsOf(toSingle(1e-50)), 0U);
  // Ties to even: 1 + 2^-24 lies halfway between 1 and the next single.
  EXPECT_EQ(toSingle(1.0 + 0x1p-24), 1.0f);
  // The extra 2^-40 still fits in a double and breaks the tie upwards.
  EXPECT_EQ(toSingle(1.0 + 0x1p-24 + 0x1p-40), std::nextafter(1.0f, 2.0f));
}

// Halves go away from zero, and a value a hair short of a half counts as one: 0.123499999999999
// gives 0.124, while 1.0004999, short by 1e-7, goes down to 1.
TEST(RoundToDecimals, ThreeDecimals) {
  const struct {
    double x;
    const char* shown;
  } cases[] = {
      {2.0005, "2.001"},
      {1.0005, "1.001"},
      {0.0005, "0.001"},
      {2.675, "2.675"},
      {0.12345, "0.123"},
      {-2.0005, "-2.001"},
      {-0.0004, "0"},
      {0.123499999999999, "0.124"},
      {0.0014999999999999998, "0.002"},
      {1.0004999, "1"},
      {1e17, "1e+017"},
      {9.3e18, "9.3e+018"},  // beyond any 64-bit integer
  };
  for (const auto& c : cases) EXPECT_EQ(formatDouble(roundToDecimals(c.x, 3)), c.shown) << c.x;
  // The table shows this result as "0"; the bits reveal that the sign of the input survives.
  EXPECT_EQ(bitsOf(roundToDecimals(-0.0004, 3)), bitsOf(-0.0));
  EXPECT_EQ(bitsOf(roundToDecimals(0.0, 3)), bitsOf(0.0));
  EXPECT_EQ(bitsOf(roundToDecimals(-0.0, 3)), bitsOf(-0.0));
  EXPECT_TRUE(isDefaultNaN(roundToDecimals(defaultNaN(), 3)));
  EXPECT_EQ(roundToDecimals(kInf, 3), kInf);
  EXPECT_EQ(roundToDecimals(-kInf, 3), -kInf);
  // Scaling by 1000 overflows the double range, so the result is infinite although 1e306 has no
  // decimals to round.
  EXPECT_EQ(roundToDecimals(1e306, 3), kInf);
}

// A negative count rounds to the left of the point: -2 means hundreds, so 12350 is a half and goes
// up to 12400. 0.125 is exact in binary, hence a true half at two decimals.
TEST(RoundToDecimals, OtherDecimalCounts) {
  EXPECT_EQ(roundToDecimals(12345.0, -2), 12300.0);
  EXPECT_EQ(roundToDecimals(12350.0, -2), 12400.0);
  EXPECT_EQ(roundToDecimals(2.5, 0), 3.0);
  EXPECT_EQ(roundToDecimals(-2.5, 0), -3.0);
  EXPECT_EQ(roundToDecimals(2.4, 0), 2.0);
  EXPECT_EQ(roundToDecimals(0.125, 2), 0.13);
}

// Rounding at the place of a large power of ten gives the double nearest
// the decimal result, as the nearest double to 10^|n| scales it.
TEST(RoundToDecimals, LargeDecimalCountsUseTheNearestPowerOfTen) {
  const struct {
    const char* name;
    double x;
    int n;
    double expected;
  } cases[] = {
      {"ten to the 300 at its own place", 1e300, -300, 1e300},
      {"negative, at its own place", -1e300, -300, -1e300},
      {"half rounds away from zero", 2.5e300, -300, 3e300},
      {"ten to the 308 at its own place", 1e308, -308, 1e308},
      {"below the half at 10^307", 4.4e307, -307, 4e307},
      {"ten to the 200", 3e200, -200, 3e200},
      {"300 decimals", 1e-300, 300, 1e-300},
      {"308 decimals", 1e-308, 308, 1e-308},
  };
  for (const auto& c : cases) {
    const double r = roundToDecimals(c.x, c.n);
    // Compares bits, so that a scaling power off by one unit in the last place shows up as a
    // failure.
    EXPECT_EQ(bitsOf(r), bitsOf(c.expected))
        << c.name << ": " << c.x << " to " << c.n << " decimals gives " << r;
  }
}

TEST(Power, TheTwoExponentsOfTheFormulas) {
  EXPECT_TRUE(isDefaultNaN(power(-8.0, -0.25)));
  EXPECT_EQ(power(0.0, -0.25), kInf);
  // The sign of a zero base is lost with a fractional exponent: both zeros give plus infinity.
  EXPECT_EQ(power(-0.0, -0.25), kInf);
  EXPECT_EQ(power(-3.0, 2.0), 9.0);
  EXPECT_EQ(power(2.0, 2.0), 4.0);
  EXPECT_EQ(power(1e200, 2.0), kInf);
  EXPECT_EQ(power(1e-200, 2.0), 0.0);
  EXPECT_EQ(power(kInf, -0.25), 0.0);
  EXPECT_EQ(power(-kInf, -0.25), 0.0);
  EXPECT_EQ(power(-kInf, 2.0), kInf);
  EXPECT_EQ(power(16.0, -0.25), 0.5);
  // Doubles near 0.84 lie about 1.1e-16 apart, so this bound admits the nearest double or its
  // direct neighbour and nothing further.
  EXPECT_NEAR(power(2.0, -0.25), 0.8408964152537145, 2e-16);
  EXPECT_TRUE(isDefaultNaN(power(defaultNaN(), 2.0)));
  EXPECT_TRUE(isDefaultNaN(power(defaultNaN(), -0.25)));
  // A NaN with a clear sign bit and a payload of 1, unlike the default one; power must hand it
  // back bit for bit instead of replacing it.
  const double positiveNaN = bitCast<double>(0x7FF8000000000001ULL);
  EXPECT_EQ(bitsOf(power(positiveNaN, 2.0)), bitsOf(positiveNaN));
  EXPECT_EQ(power(5.0, 0.0), 1.0);
  EXPECT_EQ(power(-2.0, 3.0), -8.0);
  EXPECT_TRUE(isDefaultNaN(power(-2.0, 0.5)));
}

TEST(SquareRoot, CorrectlyRoundedWithDefaultNaN) {
  EXPECT_TRUE(isDefaultNaN(squareRoot(-1.0)));
  EXPECT_TRUE(isDefaultNaN(squareRoot(-kInf)));
  // IEEE 754 defines the root of -0 as -0; == would accept +0 as well, so the bits are compared.
  EXPECT_EQ(bitsOf(squareRoot(-0.0)), bitsOf(-0.0));
  EXPECT_EQ(formatDouble(squareRoot(-0.0)), "0");
  EXPECT_EQ(squareRoot(4.0), 2.0);
  EXPECT_EQ(squareRoot(kInf), kInf);
  EXPECT_EQ(squareRoot(2.0), 1.4142135623730951);
}

TEST(DefaultNaN, IsWhatInvalidOperationsGiveHere) {
  // volatile keeps the compiler from folding 0/0, so the division happens at run time. Processors
  // differ in the sign of the NaN they produce, which canonicalNaN evens out.
  volatile double zero = 0.0;
  EXPECT_TRUE(isDefaultNaN(canonicalNaN(zero / zero)));
  EXPECT_EQ(formatDouble(canonicalNaN(zero / zero)), "-1.#IND");
  EXPECT_EQ(canonicalNaN(2.5), 2.5);
}

}  // namespace
}  // namespace orvandel
