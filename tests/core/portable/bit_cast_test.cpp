// SPDX-License-Identifier: MIT
#include "core/portable/bit_cast.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/support/random_inputs.h"

namespace orvandel {
namespace {

TEST(BitCast, KnownPatterns) {
  EXPECT_EQ(bitCast<std::uint64_t>(1.0), 0x3FF0000000000000ULL);
  // -0.0 == 0.0 holds, so only the bits can show that the sign was kept.
  EXPECT_EQ(fallback::bitCast<std::uint64_t>(-0.0), 0x8000000000000000ULL);
  EXPECT_EQ(fallback::bitCast<std::uint32_t>(1.0f), 0x3F800000U);
  // This pattern is a NaN, which never equals itself, so the float is turned back into bits before
  // comparing.
  EXPECT_EQ(fallback::bitCast<std::uint32_t>(fallback::bitCast<float>(0xFFC00000U)), 0xFFC00000U);
  EXPECT_EQ(fallback::bitCast<double>(0x4000000000000000ULL), 2.0);
}

#if defined(__cpp_lib_bit_cast)

TEST(BitCast, ReplacementMatchesStdBitCast) {
  testing::RandomInputs random(264);
  for (int k = 0; k < 100'000; ++k) {
    const std::uint64_t bits = random.next();
    const double x = std::bit_cast<double>(bits);
    // Bits are compared, not doubles, because a random pattern may be a NaN, and zeros of opposite
    // sign would compare equal.
    ASSERT_EQ(fallback::bitCast<std::uint64_t>(x), std::bit_cast<std::uint64_t>(x));
    ASSERT_EQ(fallback::bitCast<std::uint64_t>(fallback::bitCast<double>(bits)), bits);
    // The low half of the same draw becomes the float's pattern.
    const auto low = static_cast<std::uint32_t>(bits);
    ASSERT_EQ(fallback::bitCast<std::uint32_t>(std::bit_cast<float>(low)), low);
  }
}

#else

TEST(BitCast, ReplacementMatchesStdBitCast) {
  GTEST_SKIP() << "this standard library has no std::bit_cast to compare with";
}

#endif

}  // namespace
}  // namespace orvandel
