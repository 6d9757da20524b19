// SPDX-License-Identifier: MIT
#pragma once

#include "core/formulas/formula_steps.h"
#include "core/ieee_arithmetic.h"

namespace orvandel {

struct LiFujunResult {
  single R;       // contraction coefficient of the bridge opening
  single K;       // velocity reduction coefficient, the single nearest 0.9
  single Vm;      // mean velocity under the bridge, m/s
  single V0m;     // mean velocity of the natural section, m/s
  single deltaZ;  // maximum backwater rise, m
};

// The single nearest 0.9: the fixed K of the formula.
inline constexpr single kLiFujunK = 0.9f;

// Vm = Q / Aj, V0m = Q / A0m, R = Vm / V0m,
// ΔZ = 1.82 / √(R − 1) · (K·Vm² − V0m²) / 2g. With `steps`, each stored
// value is reported there as well.
LiFujunResult liFujunRise(single Q, single Aj, single A0m, FormulaSteps* steps = nullptr);

}  // namespace orvandel
