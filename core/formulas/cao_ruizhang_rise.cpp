// SPDX-License-Identifier: MIT
#include "core/formulas/cao_ruizhang_rise.h"

#include "core/formulas/stored_single.h"

namespace orvandel {

CaoRuizhangResult caoRuizhangRise(single Qp, single Aj, single D50, single A0m) {
  using detail::storeSingle;
  CaoRuizhangResult r{};

  // Each step is a double of its own so that every operation rounds to a
  // double before the next one, in this order: the results depend on it.
  const double inverseFourthRootD50 = power(static_cast<double>(D50), -0.25);
  const double grainTerm = inverseFourthRootD50 * 0.1;
  const double kpDenominator = grainTerm + 1.0;
  const double kp = 1.0 / kpDenominator;
  r.Kp = storeSingle(kp);

  const double reducedFlow = static_cast<double>(Qp) * static_cast<double>(r.Kp);
  r.Vm = storeSingle(reducedFlow / static_cast<double>(Aj));
  r.V0m = storeSingle(reducedFlow / static_cast<double>(A0m));

  const double velocityRatio = static_cast<double>(r.Vm) / static_cast<double>(r.V0m);
  const double ratioExcess = velocityRatio - 1.0;
  const double rootOfExcess = squareRoot(ratioExcess);
  r.K = storeSingle(2.0 / rootOfExcess);

  const double kOverTwoG = static_cast<double>(r.K) / detail::kTwoG;
  const double vmSquared = power(static_cast<double>(r.Vm), 2.0);
  const double v0mSquared = power(static_cast<double>(r.V0m), 2.0);
  const double squaresDifference = vmSquared - v0mSquared;
  r.deltaZ = storeSingle(kOverTwoG * squaresDifference);
  return r;
}

}  // namespace orvandel
