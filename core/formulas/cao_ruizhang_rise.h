// SPDX-License-Identifier: MIT
#pragma once

#include "core/formulas/formula_steps.h"
#include "core/ieee_arithmetic.h"

namespace orvandel {

struct CaoRuizhangResult {
  single K;       // backwater coefficient
  single Kp;      // velocity reduction coefficient
  single Vm;      // mean velocity under the bridge, m/s
  single V0m;     // mean velocity of the natural section, m/s
  single deltaZ;  // maximum backwater rise, m
};

// Kp = 1 / (0.1·D50^−0.25 + 1), Vm = Qp·Kp / Aj, V0m = Qp·Kp / A0m,
// K = 2 / √(Vm / V0m − 1), ΔZ = K / 2g · (Vm² − V0m²). With `steps`, each
// stored value is reported there as well.
CaoRuizhangResult caoRuizhangRise(single Qp, single Aj, single D50, single A0m,
                                  FormulaSteps* steps = nullptr);

}  // namespace orvandel
