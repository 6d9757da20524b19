// SPDX-License-Identifier: MIT
#include "ui/calculators/hydraulics_command_line.h"

#include "core/format_number.h"
#include "core/formulas/hydraulics_root.h"
#include "ui/calculators/report_numbers.h"

namespace orvandel::hydraulics {

// Supplies the hydraulics calculator's range text, its worked calculation and its converged root.
// The worked line has two forms, one for the window's trial value and one for the root that the
// caller passes in.
std::string rangeGuidance() {
  using namespace range_limits;
  return "B、∑b、V、h 大于 0，ξ " + withPlaces(kXiLow, 2) + "～" + withPlaces(kXiHigh, 1) + "，α " +
         withPlaces(kAlphaLow, 1) + "～" + withPlaces(kAlphaHigh, 1) +
         "，∑b 小于 B，弗劳德数 V/√(" + formatDouble(kG) + "·h) 小于 " + formatDouble(kFroudeLimit);
}

std::vector<std::string> stepReport(std::span<const double> in, const FormulaSteps& steps,
                                    std::optional<double> root, bool forRoot) {
  const auto v = [&](std::string_view symbol) { return stepValue(steps, symbol); };
  const auto shown = shownSingle;
  std::vector<std::string> out;
  // Breaks off after "h + ", so that either the trial value or the root can complete the same
  // line.
  const std::string head = shown(in[0]) + " × " + shown(in[3]) + "² / " + twoGText() + " × [(" +
                           shown(in[2]) + " / (" + shown(in[1]) + " × " + shown(in[5]) + "))² − (" +
                           shown(in[4]) + " / (" + shown(in[4]) + " + ";
  if (!forRoot) {
    out.push_back("ΔZ = α·V² / 2g · [(B / (ξ·∑b))² − (h / (h + ΔZ试))²] = " + head +
                  shown(v("ΔZ试")) + "))²] = " + tenDigits(v("α·V²/2g·[ ]")));
  } else if (root) {
    const double x = *root;
    // Narrowed because the root was sought from single inputs.
    const double h = toSingle(in[4]);
    const double r2 = h / (h + x);
    // Works out the right-hand side at the root, so the reader can compare it with x. The two
    // recorded factors do not contain ΔZ and can be reused.
    const double rhs = v("α·V²/2g") * (v("(B/(ξ·∑b))²") - r2 * r2);
    out.push_back("ΔZ = α·V² / 2g · [(B / (ξ·∑b))² − (h / (h + ΔZ))²] = " + head + tenDigits(x) +
                  "))²] = " + tenDigits(rhs));
  }
  // Still empty if a root report was asked for without a root.
  return out;
}

std::optional<double> convergedRoot(std::span<const single> in) {
  return hydraulicsRoot(in[0], in[1], in[2], in[3], in[4], in[5]);
}

}  // namespace orvandel::hydraulics
