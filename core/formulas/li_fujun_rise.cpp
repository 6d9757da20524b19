// SPDX-License-Identifier: MIT
#include "core/formulas/li_fujun_rise.h"

#include "core/formulas/stored_single.h"

namespace orvandel {

LiFujunResult liFujunRise(single Q, single Aj, single A0m) {
  using detail::storeSingle;
  LiFujunResult result{};
  result.K = kLiFujunK;
  result.Vm = storeSingle(static_cast<double>(Q) / static_cast<double>(Aj));
  result.V0m = storeSingle(static_cast<double>(Q) / static_cast<double>(A0m));
  result.R = storeSingle(static_cast<double>(result.Vm) / static_cast<double>(result.V0m));

  // Each step is a double of its own so that every operation rounds to a
  // double before the next one, in this order: the results depend on it.
  const double ratioExcess = static_cast<double>(result.R) - 1.0;
  const double rootOfExcess = squareRoot(ratioExcess);
  const double factor = 1.82 / rootOfExcess;

  const double vmSquared = power(static_cast<double>(result.Vm), 2.0);
  const double reducedVmSquared = static_cast<double>(result.K) * vmSquared;
  const double v0mSquared = power(static_cast<double>(result.V0m), 2.0);
  const double difference = reducedVmSquared - v0mSquared;
  const double product = factor * difference;
  result.deltaZ = storeSingle(product / detail::kTwoG);
  return result;
}

}  // namespace orvandel
