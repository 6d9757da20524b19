// SPDX-License-Identifier: MIT
#include "core/formulas/hydraulics_rise.h"

#include "core/box_text.h"
#include "core/format_number.h"
#include "core/formulas/stored_single.h"

namespace orvandel {

HydraulicsGuessLoop runHydraulicsGuessLoop(single alpha, single xi, single B, single V, single h,
                                           single sumB) {
  // Each step is a double of its own so that every operation rounds to a
  // double before the next one, in this order: the results depend on it.
  // The parts of the right-hand side that do not depend on the guess.
  const double vSquared = power(static_cast<double>(V), 2.0);
  const double alphaVSquared = static_cast<double>(alpha) * vSquared;
  const double velocityHead = alphaVSquared / detail::kTwoG;
  const double contractedWidth = static_cast<double>(xi) * static_cast<double>(sumB);
  const double widthRatio = static_cast<double>(B) / contractedWidth;
  const double widthRatioSquared = power(widthRatio, 2.0);
  const double depth = static_cast<double>(h);

  HydraulicsGuessLoop loop;
  single guess = 0.0f;
  while (startsWithText(formatFloat(loop.estimate), formatFloat(guess))) {
    const single next = toSingle(static_cast<double>(guess) + 0.005);
    // From 131072 on the single sum no longer grows: every further pass
    // would repeat this one, so its estimate is the loop's result.
    if (loop.passes > 0 && next == guess) break;
    guess = next;
    const double raisedDepth = depth + static_cast<double>(guess);
    const double depthRatio = depth / raisedDepth;
    const double depthRatioSquared = power(depthRatio, 2.0);
    const double bracket = widthRatioSquared - depthRatioSquared;
    const double estimate = velocityHead * bracket;
    loop.estimate = detail::storeSingle(estimate);
    loop.lastGuess = guess;
    ++loop.passes;
  }
  return loop;
}

single hydraulicsRise(single alpha, single xi, single B, single V, single h, single sumB) {
  return runHydraulicsGuessLoop(alpha, xi, B, V, h, sumB).estimate;
}

}  // namespace orvandel
