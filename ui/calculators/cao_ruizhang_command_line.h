// SPDX-License-Identifier: MIT
// Cao Ruizhang's formula on the command line: its options, its outputs, the
// inputs it can derive, its range checks and its step report.
#pragma once

#include "ui/calculators/calculator_row.h"
#include "ui/calculators/cao_ruizhang_window.h"
#include "ui/calculators/command_line_units.h"

namespace orvandel::cao_ruizhang {

// Describes Cao Ruizhang's calculator to the command line as constant tables of inputs, outputs,
// derivations and range rules. Boxes are named through kInputBoxes and kOutputBoxes, so a renamed
// box is changed in one place. The order of the inputs is also the index order in the range rules
// and in stepReport, so moving an input means renumbering both.
inline constexpr InputDefinition kCommandLineInputs[] = {
    {"Qp", kInputBoxes[0], "Qp", "设计流量", units::kFlow},
    {"Aj", kInputBoxes[1], "Aj", "桥下净过水面积", units::kArea},
    {"D50", kInputBoxes[2], "D50", "桥下河床中值粒径", "mm"},
    {"A0m", kInputBoxes[3], "A0m", "天然状态下无桥过水面积", units::kArea},
};

// ΔZ comes first here but fifth in the order the click writes, hence index 4 before 0 to 3.
inline constexpr OutputDefinition kCommandLineOutputs[] = {
    {"dZ", kOutputBoxes[4], "ΔZ", units::kRise, units::kMetre},
    {"K", kOutputBoxes[0], "K", "壅水系数", ""},
    {"Kp", kOutputBoxes[1], "Kp", "流速折减系数", ""},
    {"Vm_calc", kOutputBoxes[2], "Vm", "桥下平均流速（考虑折损）", units::kVelocity},
    {"V0m", kOutputBoxes[3], "V0m", "天然状态下的平均流速", units::kVelocity},
    {"A0m_rounded", kOutputBoxes[5], "A0m", "无桥过水面积（取三位小数）", units::kArea},
};

// Q can stand in for Qp and is taken over unchanged.
inline constexpr Derivation kDerivations[] = {
    {"Qp", {"Q", "", ""}, "Q"},
};

// Qp, Aj, D50, A0m
inline constexpr RangeRule kRangeRules[] = {
    {RangeCheckId::FlowNotPositive, {0, -1}, [](RangeInputs in) { return in[0] <= 0; }},
    {RangeCheckId::AreaNotPositive,
     {1, 3},
     [](RangeInputs in) { return in[1] <= 0 || in[3] <= 0; }},
    {RangeCheckId::D50Range,
     {2, -1},
     [](RangeInputs in) {
       // True means out of range; a D50 equal to either limit still passes.
       return in[2] < range_limits::kD50Low || in[2] > range_limits::kD50High;
     }},
    {RangeCheckId::RatioLowCao,
     {3, 1},
     [](RangeInputs in) { return in[3] / in[1] < range_limits::kRatioLowCao; }},
    {RangeCheckId::RatioHigh,
     {3, 1},
     [](RangeInputs in) { return in[3] / in[1] > range_limits::kRatioHigh; }},
};

std::string rangeGuidance();
// The root parameter keeps the signature the rows share; this report ignores it.
std::vector<std::string> stepReport(std::span<const double> in, const FormulaSteps& steps,
                                    std::optional<double> root, bool forRoot);

}  // namespace orvandel::cao_ruizhang
