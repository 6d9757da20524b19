// SPDX-License-Identifier: MIT
#include "core/formulas/cao_ruizhang_rise.h"

#include "core/formulas/stored_single.h"

namespace orvandel {

CaoRuizhangResult caoRuizhangRise(single Qp, single Aj, single D50, single A0m) {
  using detail::storeSingle;
  CaoRuizhangResult result{};

  // Each step is a double of its own so that every operation rounds to a
  // double before the next one, in this order: the results depend on it.
  const double inverseFourthRootD50 = power(static_cast<double>(D50), -0.25);
  const double grainTerm = inverseFourthRootD50 * 0.1;
  const double kpDenominator = grainTerm + 1.0;
  result.Kp = storeSingle(1.0 / kpDenominator);

  const double reducedFlow = static_cast<double>(Qp) * static_cast<double>(result.Kp);
  result.Vm = storeSingle(reducedFlow / static_cast<double>(Aj));
  result.V0m = storeSingle(reducedFlow / static_cast<double>(A0m));

  const double velocityRatio = static_cast<double>(result.Vm) / static_cast<double>(result.V0m);
  const double ratioExcess = velocityRatio - 1.0;
  const double rootOfExcess = squareRoot(ratioExcess);
  result.K = storeSingle(2.0 / rootOfExcess);

  const double kOverTwoG = static_cast<double>(result.K) / detail::kTwoG;
  const double vmSquared = power(static_cast<double>(result.Vm), 2.0);
  const double v0mSquared = power(static_cast<double>(result.V0m), 2.0);
  const double squaresDifference = vmSquared - v0mSquared;
  result.deltaZ = storeSingle(kOverTwoG * squaresDifference);
  return result;
}

}  // namespace orvandel
