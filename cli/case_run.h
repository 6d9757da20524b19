// SPDX-License-Identifier: MIT
// One calculation: the values fill the window's boxes, its own click handler
// runs, and the boxes it wrote are read back as the outputs.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/case_window_system.h"
#include "cli/methods.h"
#include "cli/range_checks.h"
#include "core/formulas/formula_steps.h"

namespace orvandel::cli {

enum class CaseStatus {
  Computed,       // warnings included
  WindowMessage,  // the window showed a message box and wrote nothing
  NotANumber,     // a given value is not wholly a number: nothing ran
};

struct CaseOutcome {
  CaseStatus status = CaseStatus::Computed;
  std::vector<std::string> outputs;  // one per output of the method; empty unless computed
  std::vector<const RangeCheck*> checks;
  std::optional<ShownMessage> message;
  int badInput = -1;           // the input that is not a number
  single deltaZ = 0;           // the single ΔZ behind outputs[0] (for hydraulics the window's)
  std::optional<double> root;  // hydraulics: the converged root of its equation
  bool adoptedRoot = false;    // hydraulics: the root is the adopted value
  // The adopted ΔZ: the root when adopted, otherwise the single ΔZ.
  double adopted() const { return adoptedRoot ? *root : static_cast<double>(deltaZ); }
  FormulaSteps steps;  // of the handler's evaluation; empty unless computed
};

// A value per input of the method, in its input order: absent (the box keeps
// its initial text), empty (the box is emptied) or a text. The values are
// first tested for being numbers in the box order, then the window's click
// handler runs its own steps.
// For hydraulics, `adopt` picks the value of dZ_adopted; with no root the
// window's value is adopted and a warning says so.
CaseOutcome runCase(const MethodDefinition& method,
                    std::span<const std::optional<std::string_view>> values, CaseWindowSystem& ui,
                    Adopt adopt = Adopt::Root);
// The same into `outcome`, whose storage is kept from one row to the next.
void runCase(const MethodDefinition& method,
             std::span<const std::optional<std::string_view>> values, CaseWindowSystem& ui,
             CaseOutcome& outcome, Adopt adopt = Adopt::Root);

// A result that is not there (the equation has no root), written without
// a unit.
inline constexpr std::string_view kNoValue = "无";

// The text of a result as every box shows it.
std::string resultText(double value);

}  // namespace orvandel::cli
