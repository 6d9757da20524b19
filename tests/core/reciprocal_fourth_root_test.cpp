// SPDX-License-Identifier: MIT
// power(x, −0.25) against references that need no pow of the C library:
// exact fourth powers, whose root is a correctly rounded division, and
// quadruple-precision roots of random doubles and singles.
#include "core/reciprocal_fourth_root.h"

#include <gtest/gtest.h>
#if ORVANDEL_HAVE_QUADMATH
#include <quadmath.h>
#endif

#include <cmath>
#include <cstdint>

#include "core/ieee_arithmetic.h"
#include "core/portable/bit_cast.h"
#include "tests/support/random_inputs.h"

namespace orvandel {
namespace {

TEST(ReciprocalFourthRoot, ExactFourthPowersGiveTheRoundedReciprocal) {
  // n^4 is an exact double for n < 9742, so x^−1/4 = 1/n exactly, and the
  // division rounds it correctly. Scaling by 2^4k moves the root by 2^−k.
  for (int k : {-268, -60, -1, 0, 1, 33, 63}) {
    for (int n = 1; n < 9742; ++n) {
      const double fourth = static_cast<double>(n) * n * n * n;
      const double x = std::ldexp(fourth, 4 * k);
      if (!std::isfinite(x) || x == 0.0) continue;
      const double expected = std::ldexp(1.0 / n, -k);
      ASSERT_EQ(bitsOf(power(x, -0.25)), bitsOf(expected)) << "n = " << n << ", k = " << k;
    }
  }
}

#if ORVANDEL_HAVE_QUADMATH

__extension__ typedef __float128 Quad;

// The double nearest to x^−1/4 from a root in 113 bits, or nothing when
// that root lies too near a rounding boundary to decide it.
bool quadReference(double x, double& nearest) {
  const Quad q = powq(static_cast<Quad>(x), static_cast<Quad>(-0.25));
  nearest = static_cast<double>(q);
  const double neighbour = q > static_cast<Quad>(nearest) ? std::nextafter(nearest, INFINITY)
                                                          : std::nextafter(nearest, 0.0);
  const Quad boundary = (static_cast<Quad>(nearest) + static_cast<Quad>(neighbour)) / 2;
  return fabsq(q - boundary) > q * static_cast<Quad>(0x1p-100);
}

TEST(ReciprocalFourthRoot, RandomDoublesMatchAQuadrupleReference) {
  testing::RandomInputs random(15);
  for (int k = 0; k < 200'000; ++k) {
    // Any positive finite double, subnormals included.
    const double x = bitCast<double>(random.below(0x7FF0000000000000ULL - 1) + 1);
    double expected = 0.0;
    ASSERT_TRUE(quadReference(x, expected)) << std::hexfloat << x;
    ASSERT_EQ(bitsOf(power(x, -0.25)), bitsOf(expected)) << std::hexfloat << x;
  }
}

TEST(ReciprocalFourthRoot, RandomSinglesMatchAQuadrupleReference) {
  // The formulas raise widened singles, mostly of modest size.
  testing::RandomInputs random(16);
  for (int k = 0; k < 200'000; ++k) {
    const auto bits = static_cast<std::uint32_t>(random.below(0x7F800000U - 1) + 1);
    const single s = k % 2 ? bitCast<single>(bits) : static_cast<single>(random.uniform(1e-4, 1e3));
    const double x = static_cast<double>(s);
    double expected = 0.0;
    ASSERT_TRUE(quadReference(x, expected)) << std::hexfloat << x;
    ASSERT_EQ(bitsOf(power(x, -0.25)), bitsOf(expected)) << std::hexfloat << x;
  }
}

TEST(ReciprocalFourthRoot, SinglesWhereACLibraryMissesTheLastBit) {
  // glibc's pow and MinGW-w64's each give the other neighbour here.
  const struct {
    const char* name;
    double x;
    double root;
  } cases[] = {
      {"glibc one above", 0x1.281744p-4, 0x1.edb64672d3a59p+0},
      {"both one below", 0x1.3138fap-4, 0x1.e9fa23f7f5d63p+0},
      {"MinGW-w64 one above", 0x1.d3c742p+1, 0x1.724eb39bc5eddp-1},
      {"MinGW-w64 one below", 0x1.16b426p-8, 0x1.f53d02a04e8cfp+1},
  };
  for (const auto& c : cases) {
    double expected = 0.0;
    ASSERT_TRUE(quadReference(c.x, expected)) << c.name;
    EXPECT_EQ(bitsOf(expected), bitsOf(c.root)) << c.name;
    EXPECT_EQ(bitsOf(power(c.x, -0.25)), bitsOf(c.root)) << c.name;
  }
}

TEST(ReciprocalFourthRoot, EndsOfTheRange) {
  const struct {
    const char* name;
    double x;
  } cases[] = {
      {"smallest subnormal", 0x1p-1074},
      {"largest subnormal", bitCast<double>(0x000FFFFFFFFFFFFFULL)},
      {"smallest normal", 0x1p-1022},
      {"just below one", std::nextafter(1.0, 0.0)},
      {"largest double", 0x1.fffffffffffffp+1023},
  };
  for (const auto& c : cases) {
    double expected = 0.0;
    ASSERT_TRUE(quadReference(c.x, expected)) << c.name;
    EXPECT_EQ(bitsOf(reciprocalFourthRoot(c.x)), bitsOf(expected)) << c.name;
  }
  EXPECT_EQ(reciprocalFourthRoot(1.0), 1.0);
  // (1 + 2^−52)^−1/4 = 1 − 2^−54 + 5·2^−109 − …: a hair above the midpoint
  // 1 − 2^−54 between 1 and the double below it, too near for the
  // quadruple reference; the nearest double is 1.
  EXPECT_EQ(reciprocalFourthRoot(std::nextafter(1.0, 2.0)), 1.0);
  EXPECT_EQ(reciprocalFourthRoot(0x1p-1072), 0x1p268);
}

#else

TEST(ReciprocalFourthRoot, QuadrupleReferences) {
  GTEST_SKIP() << "no quadmath here; the cross-build test compares these bits with the "
                  "Linux build's";
}

#endif

}  // namespace
}  // namespace orvandel
