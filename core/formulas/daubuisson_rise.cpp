// SPDX-License-Identifier: MIT
#include "daubuisson_rise.h"

#include "stored_single.h"

namespace orvandel {

single daubuissonRise(single eta, single Vm, single V) {
  const double vm2 = power(static_cast<double>(Vm), 2.0);
  const double v2 = power(static_cast<double>(V), 2.0);
  const double d = vm2 - v2;
  const double p = static_cast<double>(eta) * d;
  return detail::storeSingle(p);
}

}  // namespace orvandel
