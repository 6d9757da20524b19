// SPDX-License-Identifier: MIT
#include "core/formulas/li_fujun_rise.h"

#include "core/formulas/stored_single.h"

namespace orvandel {

namespace {

constexpr StepName kK{"K", "固定为 0.9（单精度）"};
// Q/Aj and Vm are separate steps because narrowing to a single can change the value: one names the
// double, the other the stored result.
constexpr StepName kVmQuotient{"Q/Aj", ""};
constexpr StepName kVm{"Vm", "Q/Aj（单精度）"};
constexpr StepName kV0mQuotient{"Q/A0m", ""};
constexpr StepName kV0m{"V0m", "Q/A0m（单精度）"};
constexpr StepName kRQuotient{"Vm/V0m", ""};
constexpr StepName kR{"R", "Vm/V0m（单精度）"};
constexpr StepName kRatioExcess{"R−1", ""};
constexpr StepName kRoot{"√(R−1)", ""};
constexpr StepName kFactor{"1.82/√(R−1)", ""};
constexpr StepName kVmSquared{"Vm²", ""};
constexpr StepName kReducedVmSquared{"K·Vm²", ""};
constexpr StepName kV0mSquared{"V0m²", ""};
constexpr StepName kDifference{"K·Vm²−V0m²", ""};
constexpr StepName kProduct{"1.82/√(R−1)·(K·Vm²−V0m²)", ""};
constexpr StepName kQuotient{"1.82/√(R−1)·(K·Vm²−V0m²)/2g", "2g 取 19.62"};
constexpr StepName kRise{"ΔZ", "最大壅水高度（单精度）"};

}  // namespace

// With Q = 200, Aj = 100 and A0m = 160, Vm = 2, V0m = 1.25 and R = 1.6, so ΔZ ≈ 2.3496 · (3.6 −
// 1.5625) / 19.62 ≈ 0.244.
LiFujunResult liFujunRise(single Q, single Aj, single A0m, FormulaSteps* steps) {
  using detail::noted;
  using detail::storeSingle;
  LiFujunResult result{};
  // Each step is a double of its own so that every operation rounds to a
  // double before the next one, in this order: the results depend on it.
  result.K = noted(steps, kK, kLiFujunK);
  const double vmQuotient =
      noted(steps, kVmQuotient, static_cast<double>(Q) / static_cast<double>(Aj));
  result.Vm = noted(steps, kVm, storeSingle(vmQuotient));
  const double v0mQuotient =
      noted(steps, kV0mQuotient, static_cast<double>(Q) / static_cast<double>(A0m));
  result.V0m = noted(steps, kV0m, storeSingle(v0mQuotient));
  // Divides the stored singles, not the double quotients above, so their rounding carries into R.
  const double rQuotient =
      noted(steps, kRQuotient, static_cast<double>(result.Vm) / static_cast<double>(result.V0m));
  result.R = noted(steps, kR, storeSingle(rQuotient));

  // R = 1 gives a zero root and an infinite factor; R < 1 gives a NaN that carries through to ΔZ.
  const double ratioExcess = noted(steps, kRatioExcess, static_cast<double>(result.R) - 1.0);
  const double rootOfExcess = noted(steps, kRoot, squareRoot(ratioExcess));
  const double factor = noted(steps, kFactor, 1.82 / rootOfExcess);

  // The square of a widened single fits a double exactly; the first rounding comes with the
  // product by K.
  const double vmSquared = noted(steps, kVmSquared, power(static_cast<double>(result.Vm), 2.0));
  const double reducedVmSquared =
      noted(steps, kReducedVmSquared, static_cast<double>(result.K) * vmSquared);
  const double v0mSquared = noted(steps, kV0mSquared, power(static_cast<double>(result.V0m), 2.0));
  // Negative while R is below 1/√K ≈ 1.054, so an R just above 1 yields a negative ΔZ.
  const double difference = noted(steps, kDifference, reducedVmSquared - v0mSquared);
  const double product = noted(steps, kProduct, factor * difference);
  const double quotient = noted(steps, kQuotient, product / detail::kTwoG);
  result.deltaZ = noted(steps, kRise, storeSingle(quotient));
  return result;
}

}  // namespace orvandel
