// SPDX-License-Identifier: MIT
#include "ui/calculators/daubuisson_command_line.h"

#include "ui/calculators/report_numbers.h"

namespace orvandel::daubuisson {

// Prints the accepted inputs and the one-line worked calculation of D'Aubuisson's formula, taking
// the result from the recorded step.
std::string rangeGuidance() { return "Vm、V 大于 0，η 取表中的 " + etaTableText(); }

std::vector<std::string> stepReport(std::span<const double> in, const FormulaSteps& steps,
                                    std::optional<double>, bool forRoot) {
  // Without a converged root there is nothing to report for one.
  if (forRoot) return {};
  return {"ΔZ = η·(Vm² − V²) = " + shownSingle(in[0]) + " × (" + shownSingle(in[1]) + "² − " +
          shownSingle(in[2]) + "²) = " + tenDigits(stepValue(steps, "η·(Vm²−V²)"))};
}

}  // namespace orvandel::daubuisson
