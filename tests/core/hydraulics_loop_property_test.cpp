// SPDX-License-Identifier: MIT
// The guess loop has no pass limit; it must still end for every input, and
// end for the right reason: the estimate's text no longer begins with the
// guess's text, or the guess no longer grows.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <iostream>

#include "core/box_text.h"
#include "core/format_number.h"
#include "core/formulas/hydraulics_rise.h"
#include "core/ieee_arithmetic.h"
#include "tests/support/random_inputs.h"

namespace orvandel {
namespace {

using Random = testing::RandomInputs;

struct Inputs {
  single alpha, xi, B, V, h, sumB;
};

// Inputs whose estimate keeps pace with the guess: B = ξ·∑b makes the first
// square 1, and a huge h makes the estimate almost linear in the guess with
// a slope just above one.
Inputs keepingPace(Random& random) {
  const single h = toSingle(std::exp(random.uniform(std::log(1e3), std::log(1e9))));
  single alpha = toSingle(9.81 * static_cast<double>(h));
  // A few units in the last place either way tune the slope around one.
  const int steps = static_cast<int>(random.next() % 81) - 40;
  for (int s = 0; s < std::abs(steps); ++s) alpha = std::nextafter(alpha, steps > 0 ? 1e30f : 0.0f);
  return {alpha, 1.0f, 100.0f, 1.0f, h, 100.0f};
}

// The same family with the single guess drifting from the multiples of
// 0.005: at h near 10^8.5 the estimate can match the guess's six-digit text
// for thousands of passes (the longest found: 4949, up to a guess of 24.7).
Inputs trackingTheDrift(Random& random) {
  const single h = toSingle(std::exp(random.uniform(std::log(1e8), std::log(1e9))));
  const single V = toSingle(random.uniform(0.5, 1.5));
  const double slope =
      1.0 + random.uniform(-1e-6, 3e-6) * std::pow(10.0, random.uniform(-2.0, 0.0));
  const double v = static_cast<double>(V);
  return {toSingle(slope * 9.81 * static_cast<double>(h) / (v * v)), 1.0f, 100.0f, V, h, 100.0f};
}

Inputs realistic(Random& random) {
  return {toSingle(random.uniform(1.0, 1.2)),   toSingle(random.uniform(0.85, 0.95)),
          toSingle(random.uniform(1.0, 500.0)), toSingle(random.uniform(0.0, 6.0)),
          toSingle(random.uniform(0.1, 20.0)),  toSingle(random.uniform(1.0, 500.0))};
}

Inputs arbitrary(Random& random) {
  return {random.anySingle(), random.anySingle(), random.anySingle(),
          random.anySingle(), random.anySingle(), random.anySingle()};
}

TEST(HydraulicsGuessLoop, EndsForTheRightReasonOnRandomAndAdversarialInputs) {
  Random random(20261221);
  std::uint64_t most = 0;
  for (int k = 0; k < 1'000'000; ++k) {
    Inputs in;
    switch (k % 4) {
      case 0: in = realistic(random); break;
      case 1: in = arbitrary(random); break;
      case 2: in = k % 500 == 2 ? keepingPace(random) : realistic(random); break;
      default: in = k % 100 == 3 ? trackingTheDrift(random) : realistic(random); break;
    }
    const HydraulicsGuessLoop loop =
        runHydraulicsGuessLoop(in.alpha, in.xi, in.B, in.V, in.h, in.sumB);
    ASSERT_GE(loop.passes, 1u);
    const bool textsDiffer =
        !startsWithText(formatFloat(loop.estimate), formatFloat(loop.lastGuess));
    const bool guessStuck = toSingle(static_cast<double>(loop.lastGuess) + 0.005) == loop.lastGuess;
    ASSERT_TRUE(textsDiffer || guessStuck) << "passes " << loop.passes;
    if (loop.passes > most) most = loop.passes;
  }
  std::cout << "most passes of the guess loop: " << most << "\n";
  RecordProperty("most_passes", static_cast<int>(most));
}

}  // namespace
}  // namespace orvandel
