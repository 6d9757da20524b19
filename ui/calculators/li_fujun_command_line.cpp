// SPDX-License-Identifier: MIT
#include "ui/calculators/li_fujun_command_line.h"

#include "core/format_number.h"
#include "ui/calculators/report_numbers.h"

namespace orvandel::li_fujun {

// Builds the range text and the worked calculation of Li Fujun's formula for the command line. The
// limits come from the constants that the range rules test, and the intermediate values from the
// steps recorded during the calculation.
std::string rangeGuidance() {
  using namespace range_limits;
  return "Q、Aj、A0m 大于 0，A0m/Aj " + formatDouble(kRatioLowLi) + "～" + formatDouble(kRatioHigh);
}

std::vector<std::string> stepReport(std::span<const double> in, const FormulaSteps& steps,
                                    std::optional<double>, bool forRoot) {
  // The formula gives ΔZ directly, so there is no root to report.
  if (forRoot) return {};
  const auto v = [&](std::string_view symbol) { return stepValue(steps, symbol); };
  const auto shown = shownSingle;
  // K is read from the steps like the other values, so the last line shows the K that was
  // recorded.
  return {
      "Vm = Q / Aj = " + shown(in[0]) + " / " + shown(in[1]) + " = " + tenDigits(v("Vm")),
      "V0m = Q / A0m = " + shown(in[0]) + " / " + shown(in[2]) + " = " + tenDigits(v("V0m")),
      "R = Vm / V0m = " + shown(v("Vm")) + " / " + shown(v("V0m")) + " = " + tenDigits(v("R")),
      "ΔZ = 1.82 / √(R − 1) · (K·Vm² − V0m²) / 2g = 1.82 / √(" + shown(v("R")) + " − 1) × (" +
          shown(v("K")) + " × " + shown(v("Vm")) + "² − " + shown(v("V0m")) + "²) / " + twoGText() +
          " = " + tenDigits(v("1.82/√(R−1)·(K·Vm²−V0m²)/2g")),
  };
}

}  // namespace orvandel::li_fujun
