// SPDX-License-Identifier: MIT
// The practical-hydraulics formula on the command line: its options, its
// outputs, the inputs it can derive, its range checks and its step report.
#pragma once

#include <cmath>

#include "ui/calculators/calculator_row.h"
#include "ui/calculators/command_line_units.h"
#include "ui/calculators/hydraulics_window.h"

namespace orvandel::hydraulics {

// Describes the hydraulics calculator to the command line as constant tables. The window reads
// seven boxes but six are options here, since g is fixed. The input order is shared by the
// derivations, the range rules, stepReport and convergedRoot: index 2 is B and 4 is h, which is
// why the pair {2, 4} belongs to B·h.
inline constexpr InputDefinition kCommandLineInputs[] = {
    {"alpha", kInputBoxes[0], "α", "动能修正系数", ""},
    {"xi", kInputBoxes[1], "ξ", "过水面积收缩系数", ""},
    {"B", kInputBoxes[2], "B", "无桥墩时水面宽度", units::kMetre},
    {"V", kInputBoxes[3], "V", "建桥前断面平均流速", units::kVelocity},
    {"h", kInputBoxes[4], "h", "建桥前断面平均水深", units::kMetre},
    {"sum-b", kInputBoxes[5], "∑b", "建桥后过水断面总宽", units::kMetre},
};

// The first column comes from a window box. The other four have an empty box name, because no box
// of the window shows them.
inline constexpr OutputDefinition kCommandLineOutputs[] = {
    {"dZ", kOutputBoxes[0], "ΔZ", "最大壅水高度（窗口试算值）", units::kMetre},
    {kPassesColumn, "", "n", "试算次数", ""},
    {kRootColumn, "", "ΔZ", "最大壅水高度（方程收敛解）", units::kMetre},
    {kAdoptedColumn, "", "ΔZ", "最大壅水高度（采用值）", units::kMetre},
    {kAdoptedKindColumn, "", "", "采用（window 窗口试算值，root 方程收敛解）", ""},
};

// V from A0m first; B·h beside it, to compare the two areas.
inline constexpr Derivation kDerivations[] = {
    {"V", {"Q", "A0m", ""}, "Q / A0m", "B·h", {2, 4}},
    {"V", {"Q", "B", "h"}, "Q / (B·h)"},
};

// α, ξ, B, V, h, ∑b
inline constexpr RangeRule kRangeRules[] = {
    {RangeCheckId::WidthNotPositive,
     {2, 5},
     [](RangeInputs in) { return in[2] <= 0 || in[5] <= 0; }},
    {RangeCheckId::VelocityNotPositive, {3, -1}, [](RangeInputs in) { return in[3] <= 0; }},
    {RangeCheckId::DepthNotPositive, {4, -1}, [](RangeInputs in) { return in[4] <= 0; }},
    {RangeCheckId::XiRange,
     {1, -1},
     [](RangeInputs in) { return in[1] < range_limits::kXiLow || in[1] > range_limits::kXiHigh; }},
    {RangeCheckId::AlphaRange,
     {0, -1},
     [](RangeInputs in) {
       // Both limits themselves are accepted.
       return in[0] < range_limits::kAlphaLow || in[0] > range_limits::kAlphaHigh;
     }},
    {RangeCheckId::SumBNotBelowB, {5, 2}, [](RangeInputs in) { return in[5] >= in[2]; }},
    {RangeCheckId::Froude,
     {3, 4},
     [](RangeInputs in) {
       // The depth is tested first, so zero or a negative h never reaches the square root or the
       // division; DepthNotPositive reports that case. Taking g as 9.81, V = 2 and h = 4 give 2 /
       // 6.26 ≈ 0.32. Unlike the other limits, a value equal to this one is already out of range.
       return in[4] > 0 &&
              in[3] / std::sqrt(range_limits::kG * in[4]) >= range_limits::kFroudeLimit;
     }},
};

std::string rangeGuidance();
std::vector<std::string> stepReport(std::span<const double> in, const FormulaSteps& steps,
                                    std::optional<double> root, bool forRoot);
// Expects the six singles in the order of the inputs above.
std::optional<double> convergedRoot(std::span<const single> in);

}  // namespace orvandel::hydraulics
