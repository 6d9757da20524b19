// SPDX-License-Identifier: MIT
#include "core/formulas/cao_ruizhang_rise.h"

#include "core/formulas/stored_single.h"

namespace orvandel {

namespace {

// Works out a backwater rise in one straight pass without loops or branches: D50 gives Kp, Kp
// reduces the flow, the reduced flow over each area gives Vm and V0m, and these give K and then
// ΔZ. The names below follow the order of evaluation. Each value passes through noted, which hands
// it back unchanged and records it only when the caller supplies steps. The symbols must stay
// distinct, because FormulaSteps::find matches on the symbol alone.
constexpr StepName kFourthRoot{"D50^(−0.25)", ""};
constexpr StepName kGrainTerm{"0.1·D50^(−0.25)", ""};
constexpr StepName kKpDenominator{"0.1·D50^(−0.25)+1", ""};
constexpr StepName kKpQuotient{"1/(0.1·D50^(−0.25)+1)", ""};
constexpr StepName kKp{"Kp", "流速折减系数（单精度）"};
constexpr StepName kReducedFlow{"Qp·Kp", ""};
constexpr StepName kVmQuotient{"Qp·Kp/Aj", ""};
constexpr StepName kVm{"Vm", "Qp·Kp/Aj（单精度）"};
constexpr StepName kV0mQuotient{"Qp·Kp/A0m", ""};
constexpr StepName kV0m{"V0m", "Qp·Kp/A0m（单精度）"};
constexpr StepName kRatio{"Vm/V0m", ""};
constexpr StepName kRatioExcess{"Vm/V0m−1", ""};
constexpr StepName kRoot{"√(Vm/V0m−1)", ""};
constexpr StepName kKQuotient{"2/√(Vm/V0m−1)", ""};
constexpr StepName kK{"K", "壅水系数（单精度）"};
constexpr StepName kKOverTwoG{"K/2g", "2g 取 19.62"};
constexpr StepName kVmSquared{"Vm²", ""};
constexpr StepName kV0mSquared{"V0m²", ""};
constexpr StepName kDifference{"Vm²−V0m²", ""};
constexpr StepName kProduct{"K/2g·(Vm²−V0m²)", "存为单精度即 ΔZ"};
constexpr StepName kRise{"ΔZ", "最大壅水高度（单精度）"};

}  // namespace

CaoRuizhangResult caoRuizhangRise(single Qp, single Aj, single D50, single A0m,
                                  FormulaSteps* steps) {
  using detail::noted;
  using detail::storeSingle;
  CaoRuizhangResult result{};

  // Each step is a double of its own so that every operation rounds to a
  // double before the next one, in this order: the results depend on it.
  const double inverseFourthRootD50 =
      noted(steps, kFourthRoot, power(static_cast<double>(D50), -0.25));
  const double grainTerm = noted(steps, kGrainTerm, inverseFourthRootD50 * 0.1);
  const double kpDenominator = noted(steps, kKpDenominator, grainTerm + 1.0);
  const double kpQuotient = noted(steps, kKpQuotient, 1.0 / kpDenominator);
  // The narrowed Kp, not kpQuotient, feeds the flow; carrying the double onward would change later
  // digits. For D50 = 16 the steps are 0.5, 0.05, 1.05 and about 0.952381.
  result.Kp = noted(steps, kKp, storeSingle(kpQuotient));

  const double reducedFlow =
      noted(steps, kReducedFlow, static_cast<double>(Qp) * static_cast<double>(result.Kp));
  const double vmQuotient = noted(steps, kVmQuotient, reducedFlow / static_cast<double>(Aj));
  result.Vm = noted(steps, kVm, storeSingle(vmQuotient));
  const double v0mQuotient = noted(steps, kV0mQuotient, reducedFlow / static_cast<double>(A0m));
  result.V0m = noted(steps, kV0m, storeSingle(v0mQuotient));

  // In exact arithmetic this equals A0m/Aj, but it is taken from the stored singles and can differ
  // in the last digits.
  const double velocityRatio =
      noted(steps, kRatio, static_cast<double>(result.Vm) / static_cast<double>(result.V0m));
  const double ratioExcess = noted(steps, kRatioExcess, velocityRatio - 1.0);
  // A real root needs Vm of at least V0m. With Vm = 2.5 and V0m = 2 the excess is 0.25, the root
  // 0.5 and K = 4.
  const double rootOfExcess = noted(steps, kRoot, squareRoot(ratioExcess));
  const double kQuotient = noted(steps, kKQuotient, 2.0 / rootOfExcess);
  result.K = noted(steps, kK, storeSingle(kQuotient));

  const double kOverTwoG = noted(steps, kKOverTwoG, static_cast<double>(result.K) / detail::kTwoG);
  const double vmSquared = noted(steps, kVmSquared, power(static_cast<double>(result.Vm), 2.0));
  const double v0mSquared = noted(steps, kV0mSquared, power(static_cast<double>(result.V0m), 2.0));
  const double squaresDifference = noted(steps, kDifference, vmSquared - v0mSquared);
  // With those velocities this is 4/19.62·(6.25 − 4), about 0.4587.
  const double product = noted(steps, kProduct, kOverTwoG * squaresDifference);
  result.deltaZ = noted(steps, kRise, storeSingle(product));
  return result;
}

}  // namespace orvandel
