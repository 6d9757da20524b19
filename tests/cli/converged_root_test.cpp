// SPDX-License-Identifier: MIT
#include "core/formulas/hydraulics_root.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "cli/case_run.h"

namespace orvandel::cli {
namespace {

// Checks the solved root of the hydraulics equation in two ways: as the text a result is printed
// with, and by putting it back into z = αV²/19.62 · ((B/(ξ·sumB))² − (h/(h+z))²). Each Row gives
// the inputs in the order of its fields and the expected text, and the one parameterized test runs
// over all rows.
struct Row {
  const char* name;
  float alpha, xi, B, V, h, sumB;
  const char* root;  // as printed; "无" when there is none
};

class HydraulicsRoot : public ::testing::TestWithParam<Row> {};

TEST_P(HydraulicsRoot, IsTheSolvedEquationRoundedLikeEveryResult) {
  const Row& r = GetParam();
  const auto root = hydraulicsRoot(r.alpha, r.xi, r.B, r.V, r.h, r.sumB);
  EXPECT_EQ(root ? resultText(*root) : std::string(kNoValue), r.root);
  if (root && std::isfinite(*root)) {
    // The root satisfies the equation to the last bits.
    const double c2 = static_cast<double>(r.alpha) * r.V * r.V / 19.62;
    // The cast makes the product a double. A float product carries a relative error near 6e-8,
    // which would swamp the tolerance of 1e-12 below.
    const double r1 = static_cast<double>(r.B) / (static_cast<double>(r.xi) * r.sumB);
    const double q = r.h / (r.h + *root);
    EXPECT_NEAR(c2 * (r1 * r1 - q * q), *root, 1e-12);
  }
}

constexpr float kInf = std::numeric_limits<float>::infinity();

// Two rows can be followed by hand: in still_water V is 0, so the right side is 0 and so is z; in
// no_contraction B/(ξ·sumB) is 100/(1·100) = 1, which z = 0 balances.
INSTANTIATE_TEST_SUITE_P(
    Rows, HydraulicsRoot,
    ::testing::Values(
        // The four worked examples: the window shows 0.16, 0.006, 0.096, -0.025.
        Row{"one_pass", 1.1f, 0.85f, 100, 2, 3, 90, "0.184"},
        Row{"two_passes", 1.1f, 0.85f, 100, 0.5f, 2, 100, "0.005"},
        Row{"wide_river", 1.1f, 0.95f, 150, 2.5f, 4, 140, "0.115"},
        Row{"drawdown", 1.1f, 0.85f, 80, 2, 3, 100, "-0.03"},
        Row{"still_water", 1.1f, 0.85f, 100, 0, 3, 90, "0"},
        Row{"no_contraction", 1, 1, 100, 2, 3, 100, "0"},
        Row{"zero_depth", 1.1f, 0.85f, 100, 2, 0, 90, "无"},
        Row{"negative_depth", 1.1f, 0.85f, 100, 2, -3, 90, "无"},
        Row{"zero_width", 1.1f, 0.85f, 100, 2, 3, 0, "无"},
        Row{"infinite_velocity", 1.1f, 0.85f, 100, kInf, 3, 90, "无"},
        Row{"deep_drawdown", 1.1f, 0.85f, 10, 2, 3, 100, "-0.267"},
        // f(0) < 0 and f's peak below 0: the only roots lie near −h.
        Row{"peak_below_zero", 1.1f, 0.85f, 10, 3, 3, 100, "无"},
        Row{"negative_alpha_rise", -1.1f, 0.85f, 50, 2, 3, 100, "0.129"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace orvandel::cli
