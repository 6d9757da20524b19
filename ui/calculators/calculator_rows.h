// SPDX-License-Identifier: MIT
// One row per calculator, in the order of the main window's menu. The
// window catalogue, the main menu, the command line's methods, its help and
// every test that goes through all the calculators are made from these rows.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "ui/calculators/area_check.h"
#include "ui/calculators/calculator_row.h"
#include "ui/calculators/cao_ruizhang_command_line.h"
#include "ui/calculators/daubuisson_command_line.h"
#include "ui/calculators/hydraulics_command_line.h"
#include "ui/calculators/li_fujun_command_line.h"

namespace orvandel {

// Joins each calculator's window definition, click handler, command-line tables, range rules and
// step report into one constant record, so that code can handle a calculator without knowing its
// formula. The parts themselves live in the four calculators' own namespaces; a row refers to them
// by name. Empty or null members say what a calculator lacks: the hydraulics row alone has a
// converged root, and the Li Fujun row has no derivations. A compile-time check ties each row to
// its window's boxes, and a linear search leads from a window key back to its row.
inline constexpr CalculatorRow kCalculatorRows[] = {
    {
        .key = WindowKey::HydraulicsWindow,
        .catalogueName = "HydraulicsWindow",
        .definition = &hydraulics::HydraulicsWindow,
        .menuTitle = "实用水力学公式法",
        .menuCommand = "水力学公式计算",
        .boxes = hydraulics::kBoxes,
        .click = hydraulics::onCalculateClicked,
        .refusal = "",
        .refusalTitle = "",
        .name = "hydraulics",
        .title = "实用水力学公式法",
        .inputs = hydraulics::kCommandLineInputs,
        .outputs = hydraulics::kCommandLineOutputs,
        .derivations = hydraulics::kDerivations,
        .rangeRules = hydraulics::kRangeRules,
        .rangeGuidance = hydraulics::rangeGuidance,
        .convergedRoot = hydraulics::convergedRoot,
        .formulaName = "实用水力学公式",
        .formulaText = "ΔZ = (α·V² / 2g) · [ (B / (ξ·∑b))² − (h / (h + ΔZ))² ]",
        .stepReport = hydraulics::stepReport,
        .chartColour = "#1f5fbf",
    },
    {
        .key = WindowKey::DaubuissonWindow,
        .catalogueName = "DaubuissonWindow",
        .definition = &daubuisson::DaubuissonWindow,
        .menuTitle = "道不松公式法",
        .menuCommand = "道不松公式计算",
        .boxes = daubuisson::kBoxes,
        .click = daubuisson::onCalculateClicked,
        .refusal = daubuisson::kVelocityError,
        .refusalTitle = daubuisson::kVelocityErrorTitle,
        .name = "daubuisson",
        .title = "道不松公式法",
        .inputs = daubuisson::kCommandLineInputs,
        .outputs = daubuisson::kCommandLineOutputs,
        .derivations = daubuisson::kDerivations,
        .rangeRules = daubuisson::kRangeRules,
        .rangeGuidance = daubuisson::rangeGuidance,
        .convergedRoot = nullptr,
        .formulaName = "道不松（D'Aubuisson）公式",
        .formulaText = "ΔZ = η · (Vm² − V²)",
        .stepReport = daubuisson::stepReport,
        .chartColour = "#c0392b",
    },
    {
        .key = WindowKey::CaoRuizhangWindow,
        .catalogueName = "CaoRuizhangWindow",
        .definition = &cao_ruizhang::CaoRuizhangWindow,
        .menuTitle = "铁科院曹瑞章公式法",
        .menuCommand = "曹瑞章公式计算",
        .boxes = cao_ruizhang::kBoxes,
        .click = cao_ruizhang::onCalculateClicked,
        .refusal = kAreaError,
        .refusalTitle = kAreaErrorTitle,
        .name = "cao-ruizhang",
        .title = "曹瑞章公式法",
        .inputs = cao_ruizhang::kCommandLineInputs,
        .outputs = cao_ruizhang::kCommandLineOutputs,
        .derivations = cao_ruizhang::kDerivations,
        .rangeRules = cao_ruizhang::kRangeRules,
        .rangeGuidance = cao_ruizhang::rangeGuidance,
        .convergedRoot = nullptr,
        .formulaName = "铁科院曹瑞章公式",
        .formulaText = "Kp = 1 / (0.1·D50^(−0.25) + 1)；Vm = Qp·Kp / Aj；V0m = Qp·Kp / A0m；"
                       "K = 2 / √(Vm / V0m − 1)；ΔZ = K / 2g · (Vm² − V0m²)",
        .stepReport = cao_ruizhang::stepReport,
        .chartColour = "#1e8449",
    },
    {
        .key = WindowKey::LiFujunWindow,
        .catalogueName = "LiFujunWindow",
        .definition = &li_fujun::LiFujunWindow,
        .menuTitle = "新正交桥壅水公式法",
        .menuCommand = "新正交桥壅水公式法计算",
        .boxes = li_fujun::kBoxes,
        .click = li_fujun::onCalculateClicked,
        .refusal = kAreaError,
        .refusalTitle = kAreaErrorTitle,
        .name = "li-fujun",
        .title = "李付军公式法",
        .inputs = li_fujun::kCommandLineInputs,
        .outputs = li_fujun::kCommandLineOutputs,
        .derivations = {},
        .rangeRules = li_fujun::kRangeRules,
        .rangeGuidance = li_fujun::rangeGuidance,
        .convergedRoot = nullptr,
        .formulaName = "新正交桥壅水公式（李付军公式）",
        .formulaText = "Vm = Q / Aj；V0m = Q / A0m；R = Vm / V0m；"
                       "ΔZ = 1.82 / √(R − 1) · (K·Vm² − V0m²) / 2g，K = 0.9",
        .stepReport = li_fujun::stepReport,
        .chartColour = "#7d3c98",
    },
};

// Taken from the table itself, so a new row also lengthens the kCalculators array, which uses this
// count as its size, without a second edit.
inline constexpr std::size_t kCalculatorCount = std::size(kCalculatorRows);

// Holds two rules for the table: a row's key equals the key inside its boxes, and a row has no
// more command-line inputs than its window has input boxes.
constexpr bool everyRowIsItsWindow() {
  for (const CalculatorRow& row : kCalculatorRows) {
    // Fewer inputs than boxes is allowed, hence > and not !=. Hydraulics has 6 inputs for 7 boxes,
    // because its read-only g box is no option; the other rows have 3 for 3, 4 for 4 and 3 for 3.
    if (row.boxes.key != row.key || row.inputs.size() > row.boxes.inputs.size()) return false;
  }
  return true;
}
// Stops the build when a new row keeps the boxes of the row it was copied from. The check sees
// keys and input counts; that click, stepReport and the rest come from the same namespace has to
// be watched when a row is added.
static_assert(everyRowIsItsWindow(), "a calculator row's boxes must be those of its own window");

// The row of a calculator window; null for any other window.
constexpr const CalculatorRow* calculatorRowOf(WindowKey key) {
  // The first match wins, so a key may stand in one row: a second row with the same key would
  // never be found here.
  for (const CalculatorRow& row : kCalculatorRows) {
    // The pointer leads into the constant table, so it stays valid for the whole run and the
    // caller must not free it.
    if (row.key == key) return &row;
  }
  return nullptr;
}

}  // namespace orvandel
