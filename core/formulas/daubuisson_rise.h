// SPDX-License-Identifier: MIT
#pragma once

#include "core/formulas/formula_steps.h"
#include "core/ieee_arithmetic.h"

namespace orvandel {

// ΔZ = η · (Vm² − V²), the squares and the product held as doubles. With
// `steps`, each stored value is reported there as well.
single daubuissonRise(single eta, single Vm, single V, FormulaSteps* steps = nullptr);

}  // namespace orvandel
