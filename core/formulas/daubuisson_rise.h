// SPDX-License-Identifier: MIT
#pragma once

#include "core/ieee_arithmetic.h"

namespace orvandel {

// ΔZ = η · (Vm² − V²), the squares and the product held as doubles.
single daubuissonRise(single eta, single Vm, single V);

}  // namespace orvandel
