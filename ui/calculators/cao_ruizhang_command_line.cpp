// SPDX-License-Identifier: MIT
#include "ui/calculators/cao_ruizhang_command_line.h"

#include "core/format_number.h"
#include "ui/calculators/report_numbers.h"

namespace orvandel::cao_ruizhang {

// Builds the texts that explain Cao Ruizhang's formula on the command line: the accepted ranges
// and the worked calculation. The ranges are printed from the same range_limits constants that the
// range rules test, so text and check change together. The worked lines read intermediate values
// from the recorded steps instead of calculating them again.
std::string rangeGuidance() {
  using namespace range_limits;
  return "Qp、Aj、A0m 大于 0，D50 " + formatDouble(kD50Low) + "～" + formatDouble(kD50High) +
         " mm，A0m/Aj " + formatDouble(kRatioLowCao) + "～" + formatDouble(kRatioHigh);
}

std::vector<std::string> stepReport(std::span<const double> in, const FormulaSteps& steps,
                                    std::optional<double>, bool forRoot) {
  // This formula has no converged root, so a report for the root has no lines.
  if (forRoot) return {};
  const auto v = [&](std::string_view symbol) { return stepValue(steps, symbol); };
  const auto shown = shownSingle;
  // The inputs arrive as Qp, Aj, D50, A0m, so in[2] in the first line is D50. Each line uses
  // values that the lines before it have shown.
  return {
      "Kp = 1 / (0.1·D50^(−0.25) + 1) = 1 / (0.1 × " + shown(in[2]) +
          "^(−0.25) + 1) = " + tenDigits(v("Kp")),
      "Vm = Qp·Kp / Aj = " + shown(in[0]) + " × " + shown(v("Kp")) + " / " + shown(in[1]) + " = " +
          tenDigits(v("Vm")),
      "V0m = Qp·Kp / A0m = " + shown(in[0]) + " × " + shown(v("Kp")) + " / " + shown(in[3]) +
          " = " + tenDigits(v("V0m")),
      "K = 2 / √(Vm / V0m − 1) = 2 / √(" + shown(v("Vm")) + " / " + shown(v("V0m")) +
          " − 1) = " + tenDigits(v("K")),
      "ΔZ = K / 2g · (Vm² − V0m²) = " + shown(v("K")) + " / " + twoGText() + " × (" +
          shown(v("Vm")) + "² − " + shown(v("V0m")) + "²) = " + tenDigits(v("K/2g·(Vm²−V0m²)")),
  };
}

}  // namespace orvandel::cao_ruizhang
