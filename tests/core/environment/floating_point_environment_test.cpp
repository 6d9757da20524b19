// SPDX-License-Identifier: MIT
#include "core/environment/floating_point_environment.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>

namespace orvandel {
namespace {

// Whatever a library or the start-up code left behind: another rounding
// mode where the machine has one, and raised flags.
TEST(FloatingPointEnvironment, RoundsToNearestWithClearFlagsAfterAnyStart) {
  std::fesetround(FE_DOWNWARD);       // fails harmlessly where only one mode exists
  std::feraiseexcept(FE_ALL_EXCEPT);  // every flag the machine keeps
  prepareFloatingPointEnvironment();
  EXPECT_EQ(std::fegetround(), FE_TONEAREST);
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
  // Division by zero and invalid operations give their values, no trap.
  volatile double zero = 0.0;
  EXPECT_EQ(1.0 / zero, HUGE_VAL);
  EXPECT_TRUE(std::isnan(zero / zero));
}

}  // namespace
}  // namespace orvandel
