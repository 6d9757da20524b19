// SPDX-License-Identifier: MIT
#include "hydraulics_rise.h"

#include "../box_text.h"
#include "../format_number.h"
#include "stored_single.h"

namespace orvandel {

HydraulicsGuessLoop runHydraulicsGuessLoop(single alpha, single xi, single B, single V,
                                           single h, single sumB) {
  // The parts of the right-hand side that do not depend on the guess.
  const double v2 = power(static_cast<double>(V), 2.0);
  const double c1 = static_cast<double>(alpha) * v2;
  const double c2 = c1 / detail::kTwoG;
  const double w = static_cast<double>(xi) * static_cast<double>(sumB);
  const double r1 = static_cast<double>(B) / w;
  const double r1Squared = power(r1, 2.0);
  const double depth = static_cast<double>(h);

  HydraulicsGuessLoop loop;
  single guess = 0.0f;
  while (startsWithText(formatFloat(loop.estimate), formatFloat(guess))) {
    const single next = toSingle(static_cast<double>(guess) + 0.005);
    // From 131072 on the single sum no longer grows: every further pass
    // would repeat this one, so its estimate is the loop's result.
    if (loop.passes > 0 && next == guess) break;
    guess = next;
    const double d = depth + static_cast<double>(guess);
    const double r2 = depth / d;
    const double r2Squared = power(r2, 2.0);
    const double k = r1Squared - r2Squared;
    const double e = c2 * k;
    loop.estimate = detail::storeSingle(e);
    loop.lastGuess = guess;
    ++loop.passes;
  }
  return loop;
}

single hydraulicsRise(single alpha, single xi, single B, single V, single h, single sumB) {
  return runHydraulicsGuessLoop(alpha, xi, B, V, h, sumB).estimate;
}

}  // namespace orvandel
