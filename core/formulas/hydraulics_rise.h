// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "core/formulas/formula_steps.h"
#include "core/ieee_arithmetic.h"

namespace orvandel {

struct HydraulicsGuessLoop {
  single estimate = 0.0f;
  single lastGuess = 0.0f;  // the guess of the last pass
  std::uint64_t passes = 0;
};

// The practical-hydraulics formula
//   ΔZ = (α·V² / 2g) · [ (B / (ξ·∑b))² − (h / (h + ΔZ))² ]
// evaluated for guesses of ΔZ rising by 0.005 while the estimate's
// six-digit text begins with the guess's text. Usually one pass, at 0.005.
// With `steps`: the values stored before the loop, those of its last pass
// and the number of passes.
HydraulicsGuessLoop runHydraulicsGuessLoop(single alpha, single xi, single B, single V, single h,
                                           single sumB, FormulaSteps* steps = nullptr);

// The estimate of the loop's last pass.
single hydraulicsRise(single alpha, single xi, single B, single V, single h, single sumB,
                      FormulaSteps* steps = nullptr);

}  // namespace orvandel
