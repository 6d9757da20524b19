// SPDX-License-Identifier: MIT
// D'Aubuisson's formula on the command line: its options, its output, the
// inputs it can derive, its range checks and its step report.
#pragma once

#include "ui/calculators/calculator_row.h"
#include "ui/calculators/command_line_units.h"
#include "ui/calculators/daubuisson_window.h"

namespace orvandel::daubuisson {

inline constexpr InputDefinition kCommandLineInputs[] = {
    {"eta", kInputBoxes[0], "η", "阻水系数", ""},
    {"Vm", kInputBoxes[1], "Vm", "桥下断面平均流速", units::kVelocity},
    {"V", kInputBoxes[2], "V", "桥前断面平均流速", units::kVelocity},
};

inline constexpr OutputDefinition kCommandLineOutputs[] = {
    {"dZ", kOutputBoxes[0], "ΔZ", units::kRise, units::kMetre},
};

inline constexpr Derivation kDerivations[] = {
    {"Vm", {"Q", "Aj", ""}, "Q / Aj"},
    {"V", {"Q", "A0m", ""}, "Q / A0m"},
};

// η, Vm, V
inline constexpr RangeRule kRangeRules[] = {
    {RangeCheckId::VelocityNotPositive,
     {1, 2},
     [](RangeInputs in) { return in[1] <= 0 || in[2] <= 0; }},
    {RangeCheckId::EtaTable,
     {0, -1},
     [](RangeInputs in) {
       for (const double value : range_limits::kEtaTable) {
         if (in[0] == value) return false;
       }
       return true;
     }},
};

std::string rangeGuidance();
std::vector<std::string> stepReport(std::span<const double> in, const FormulaSteps& steps,
                                    std::optional<double> root, bool forRoot);

}  // namespace orvandel::daubuisson
