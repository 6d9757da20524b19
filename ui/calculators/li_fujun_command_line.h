// SPDX-License-Identifier: MIT
// Li Fujun's formula on the command line: its options, its outputs, its
// range checks and its step report.
#pragma once

#include "ui/calculators/calculator_row.h"
#include "ui/calculators/command_line_units.h"
#include "ui/calculators/li_fujun_window.h"

namespace orvandel::li_fujun {

// Describes Li Fujun's calculator to the command line as constant tables of inputs, outputs and
// range rules. The rules and stepReport address inputs by position, 0 for Q, 1 for Aj and 2 for
// A0m, so these tables and the report must change together. K is missing from the inputs because
// the formula fixes it.
inline constexpr InputDefinition kCommandLineInputs[] = {
    {"Q", kInputBoxes[0], "Q", "设计流量", units::kFlow},
    {"Aj", kInputBoxes[1], "Aj", "桥扣除桥墩净过水面积", units::kArea},
    {"A0m", kInputBoxes[2], "A0m", "天然状态下无桥过水面积", units::kArea},
};

// The box indexes follow the click's writing order, in which ΔZ is fifth; K_fixed is still an
// output, so that the value used can be seen.
inline constexpr OutputDefinition kCommandLineOutputs[] = {
    {"dZ", kOutputBoxes[4], "ΔZ", units::kRise, units::kMetre},
    {"R", kOutputBoxes[0], "R", "考虑桥墩影响桥孔压缩系数", ""},
    {"K_fixed", kOutputBoxes[1], "K", "考虑冲刷影响流速折减系数", ""},
    {"Vm_calc", kOutputBoxes[2], "Vm", "桥下平均流速", units::kVelocity},
    {"V0m", kOutputBoxes[3], "V0m", "天然状态下的平均流速", units::kVelocity},
    {"A0m_rounded", kOutputBoxes[5], "A0m", "无桥过水面积（取三位小数）", units::kArea},
};

// Q, Aj, A0m
inline constexpr RangeRule kRangeRules[] = {
    {RangeCheckId::FlowNotPositive, {0, -1}, [](RangeInputs in) { return in[0] <= 0; }},
    {RangeCheckId::AreaNotPositive,
     {1, 2},
     [](RangeInputs in) { return in[1] <= 0 || in[2] <= 0; }},
    {RangeCheckId::RatioLowLi,
     {2, 1},
     [](RangeInputs in) { return in[2] / in[1] < range_limits::kRatioLowLi; }},
    {RangeCheckId::RatioHigh,
     {2, 1},
     [](RangeInputs in) { return in[2] / in[1] > range_limits::kRatioHigh; }},
};

std::string rangeGuidance();
// root is accepted for the shared signature and not used.
std::vector<std::string> stepReport(std::span<const double> in, const FormulaSteps& steps,
                                    std::optional<double> root, bool forRoot);

}  // namespace orvandel::li_fujun
