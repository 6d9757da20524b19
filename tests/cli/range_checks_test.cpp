// SPDX-License-Identifier: MIT
#include "cli/range_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/cli/method_named.h"

namespace orvandel::cli {
namespace {

// Feeds rangeWarnings a method, its input values and a rise, and compares the codes of the
// warnings that come back with the row's list. The rise is supplied by the row, not computed from
// the inputs, so a row can pair ordinary inputs with an infinite or negative result. The codes are
// joined in the order returned, so a missing, extra or reordered warning fails.
struct Case {
  const char* name;
  std::string_view method;
  // Values go by position, not by name: alpha, xi, B, V, h, sum-b for hydraulics; eta, Vm, V for
  // daubuisson; Qp, Aj, D50, A0m for cao-ruizhang; Q, Aj, A0m for li-fujun.
  std::vector<double> inputs;
  float deltaZ;
  const char* codes;
};

// No warnings give an empty string, which is what the rows inside the range expect.
std::string codesOf(const std::vector<const RangeCheck*>& checks) {
  std::string out;
  for (const RangeCheck* c : checks) out += (out.empty() ? "" : ";") + std::string(c->code);
  return out;
}

class RangeWarnings : public ::testing::TestWithParam<Case> {};

TEST_P(RangeWarnings, WarnOnlyOutsideTheRange) {
  const Case& c = GetParam();
  EXPECT_EQ(codesOf(rangeWarnings(methodNamed(c.method), c.inputs, c.deltaZ)), c.codes);
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr float kInfF = std::numeric_limits<float>::infinity();
const double kNaN = std::nan("");

// Range ends are inside: xi 0.80 and alpha 1.5 pass, 0.79 and 1.6 warn, and for cao-ruizhang 600 /
// 300 = 2 passes while 601 / 300 warns. The Froude limit is outside: at a depth of 4, V is 0.8 ×
// √39.24, about 5.01, and warns. A depth of 0 gives its own code and no froude. Infinite xi and
// sum-b or a NaN eta are skipped, but a rise that is not finite is reported. An area of 0 makes
// the ratio infinite, hence ratio-high; a negative area gives ratio-low.
INSTANTIATE_TEST_SUITE_P(
    Cases, RangeWarnings,
    ::testing::Values(
        Case{"hydraulics_ordinary", M::Hydraulics, {1.1, 0.85, 100, 2, 3, 90}, 0.16f, ""},
        Case{"xi_low", M::Hydraulics, {1.1, 0.79, 100, 2, 3, 90}, 0.16f, "xi-range"},
        Case{"xi_ends", M::Hydraulics, {1.0, 0.80, 100, 2, 3, 90}, 0.16f, ""},
        Case{"xi_high_alpha_high",
             M::Hydraulics,
             {1.6, 1.01, 100, 2, 3, 90},
             0.16f,
             "xi-range;alpha-range"},
        Case{"alpha_end", M::Hydraulics, {1.5, 0.85, 100, 2, 3, 90}, 0.16f, ""},
        Case{
            "sumb_equal_b", M::Hydraulics, {1.1, 0.85, 100, 2, 3, 100}, 0.006f, "sumb-not-below-b"},
        Case{"froude_at_limit",
             M::Hydraulics,
             {1.1, 0.85, 100, 0.8 * std::sqrt(9.81 * 4), 4, 90},
             0.2f,
             "froude"},
        Case{"froude_zero_depth",
             M::Hydraulics,
             {1.1, 0.85, 100, 2, 0, 90},
             0.2f,
             "depth-not-positive"},
        Case{"infinite_value_skips", M::Hydraulics, {1.1, kInf, 100, 2, 3, kInf}, 0.2f, ""},
        Case{"negative_rise",
             M::Hydraulics,
             {1.1, 0.85, 80, 2, 3, 100},
             -0.025f,
             "sumb-not-below-b;negative-dz"},
        Case{"eta_from_table", M::Daubuisson, {0.07, 2.5, 2}, 0.157f, ""},
        Case{"eta_not_in_table", M::Daubuisson, {0.06, 2.5, 2}, 0.135f, "eta-table"},
        Case{"eta_nan_skips", M::Daubuisson, {kNaN, 2.5, 2}, 0.1f, ""},
        Case{"d50_small_ratio_low",
             M::CaoRuizhang,
             {1500, 300, 0.04, 305},
             1.0f,
             "d50-range;ratio-low"},
        Case{"d50_end_ratio_end", M::CaoRuizhang, {1500, 300, 800, 600}, 1.0f, ""},
        Case{"cao_ratio_high", M::CaoRuizhang, {1500, 300, 2, 601}, 1.0f, "ratio-high"},
        Case{"cao_nan_rise",
             M::CaoRuizhang,
             {1500, 0, 2, 450},
             std::nanf(""),
             "area-not-positive;ratio-high;dz-not-finite"},
        Case{"li_ratio_low", M::LiFujun, {1500, 300, 310}, -0.464f, "ratio-low;negative-dz"},
        Case{"li_ratio_ordinary", M::LiFujun, {1500, 300, 450}, 1.494f, ""},
        Case{"minus_infinity_is_negative",
             M::LiFujun,
             {1500, 300, 450},
             -kInfF,
             "negative-dz;dz-not-finite"},
        // The impossible inputs: each quantity that must be positive, at 0
        // and below.
        Case{"hydraulics_width_velocity_depth",
             M::Hydraulics,
             {1.1, 0.85, -100, 0, -3, 90},
             0.0f,
             "width-not-positive;velocity-not-positive;depth-not-positive;sumb-not-below-b"},
        Case{"hydraulics_sum_b_zero",
             M::Hydraulics,
             {1.1, 0.85, 100, 2, 3, 0},
             kInfF,
             "width-not-positive;dz-not-finite"},
        Case{"daubuisson_velocities", M::Daubuisson, {0.05, 3, 0}, 0.45f, "velocity-not-positive"},
        Case{"daubuisson_negative_vm",
             M::Daubuisson,
             {0.05, -1, -2},
             -0.15f,
             "velocity-not-positive;negative-dz"},
        Case{"cao_flow_and_area",
             M::CaoRuizhang,
             {0, -300, 2, 450},
             std::nanf(""),
             "flow-not-positive;area-not-positive;ratio-low;dz-not-finite"},
        Case{"li_flow_zero",
             M::LiFujun,
             {0, 300, 450},
             std::nanf(""),
             "flow-not-positive;dz-not-finite"},
        Case{"li_negative_area_ratio_too",
             M::LiFujun,
             {1500, -300, 450},
             std::nanf(""),
             "area-not-positive;ratio-low;dz-not-finite"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace orvandel::cli
