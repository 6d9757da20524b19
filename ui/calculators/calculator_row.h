// SPDX-License-Identifier: MIT
// What a calculator is, for every part of the program that lists the
// calculators: its window and menu entry, and how the command line names it,
// checks its inputs and reports its steps. Each calculator's header declares
// its parts; ui/calculators/calculator_rows.h holds one row per calculator.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/formulas/formula_steps.h"
#include "ui/calculators/calculator_boxes.h"
#include "ui/calculators/range_limits.h"
#include "ui/model/window_definition.h"

namespace orvandel {

// An input of the command line: an option and the edit box it fills.
struct InputDefinition {
  std::string_view option;  // "sum-b": the option --sum-b and the CSV column
  std::string_view box;     // the edit box it fills
  std::string_view symbol;  // "∑b"
  std::string_view name;    // Chinese name
  std::string_view unit;    // "" when the quantity has none
};

// An output read from a box, or (box empty) one the command line adds.
struct OutputDefinition {
  std::string_view column;  // "dZ", "Vm_calc", …
  std::string_view box;
  std::string_view symbol;
  std::string_view name;
  std::string_view unit;
};

// An input the command line can make from the quantities of the crossing.
struct Derivation {
  std::string_view input;                // the option it fills: "V"
  std::array<std::string_view, 3> from;  // the options it is made from; "" ends the list
  std::string_view formula;              // "Q / A0m"
  // A product of two inputs the report shows beside the derived value, so
  // that it can be compared ("B·h"); empty when there is none.
  std::string_view besideName = "";
  std::array<int, 2> besideFactors = {-1, -1};  // input indices
};

// A range check of a calculator: it warns when `warns` holds for the parsed
// inputs, and is skipped when one of the inputs named in `finite` is not finite.
using RangeInputs = std::span<const double>;
struct RangeRule {
  RangeCheckId check;
  std::array<int, 2> finite;  // input indices; -1 for none
  bool (*warns)(RangeInputs in);
};

// The formula with the values substituted, each line ending in the value the
// formula stored for it; `forRoot` asks for the converged root's lines (none
// when there is no root).
using StepReport = std::vector<std::string> (*)(std::span<const double> in,
                                                const FormulaSteps& steps,
                                                std::optional<double> root, bool forRoot);

// The root of a calculator's equation from the window's singles, for the
// calculator whose window shows a guess instead.
using ConvergedRoot = std::optional<double> (*)(std::span<const single> in);

struct CalculatorRow {
  // The window.
  WindowKey key;
  std::string_view catalogueName;  // "HydraulicsWindow", as tests and tools know it
  const WindowDefinition* definition;
  std::string_view menuTitle;    // on the main window's menu bar
  std::string_view menuCommand;  // under it: opens the window
  CalculatorBoxes boxes;
  WindowRoutine click;
  // The message its plausibility check shows, and its title; empty for a
  // calculator without one.
  std::string_view refusal;
  std::string_view refusalTitle;

  // The command line.
  std::string_view name;                    // "li-fujun"
  std::string_view title;                   // in reports and help
  std::span<const InputDefinition> inputs;  // in the window's box order
  std::span<const OutputDefinition> outputs;
  std::span<const Derivation> derivations;  // in order of preference per input
  std::span<const RangeRule> rangeRules;
  std::string (*rangeGuidance)();  // the range of use, from the checks' thresholds
  ConvergedRoot convergedRoot;     // null: the window's value is the only one

  // The step report of the calculation sheet.
  std::string_view formulaName;  // "实用水力学公式"
  std::string_view formulaText;  // the formula as text, the picture's alternative
  StepReport stepReport;
  std::string_view chartColour;  // of its line in a sweep's chart
};

}  // namespace orvandel
