// SPDX-License-Identifier: MIT
#include "core/formulas/daubuisson_rise.h"

#include "core/formulas/stored_single.h"

namespace orvandel {

single daubuissonRise(single eta, single Vm, single V) {
  // Each step is a double of its own so that every operation rounds to a
  // double before the next one, in this order: the results depend on it.
  const double vmSquared = power(static_cast<double>(Vm), 2.0);
  const double vSquared = power(static_cast<double>(V), 2.0);
  const double squaresDifference = vmSquared - vSquared;
  const double rise = static_cast<double>(eta) * squaresDifference;
  return detail::storeSingle(rise);
}

}  // namespace orvandel
