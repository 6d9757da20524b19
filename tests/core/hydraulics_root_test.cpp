// SPDX-License-Identifier: MIT
#include "core/formulas/hydraulics_root.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ios>
#include <limits>
#include <vector>

#include "core/ieee_arithmetic.h"
#include "tests/support/random_inputs.h"

namespace orvandel {
namespace {

struct Inputs {
  single alpha, xi, B, V, h, sumB;
};

// The root that skips the midpoints of known sign is the root that
// computes f at every one, to the bit: over rows of plausible bridges,
// over wide ranges of every input and both signs, over arbitrary singles,
// and at the edges (still water, no contraction, roots near 0 from both
// sides, a peak that barely reaches 0, huge and tiny magnitudes).
TEST(HydraulicsRoot, SkippingKnownSignsChangesNoBit) {
  constexpr single kInf = std::numeric_limits<single>::infinity();
  std::vector<Inputs> rows = {
      {1.1f, 0.85f, 100, 2, 3, 90},
      {1.1f, 0.85f, 100, 0.5f, 2, 100},
      {1.1f, 0.85f, 80, 2, 3, 100},
      {1.1f, 0.85f, 100, 0, 3, 90},
      {1, 1, 100, 2, 3, 100},
      {1.1f, 0.85f, 10, 2, 3, 100},
      {1.1f, 0.85f, 10, 3, 3, 100},
      {-1.1f, 0.85f, 50, 2, 3, 100},
      {1.1f, 0.85f, 100, 2, 1e-30f, 90},
      {1.1f, 0.85f, 1e30f, 1e15f, 3, 1e-20f},
      {1.1f, 0.85f, 100, 1e-20f, 3, 90},
      {1.1f, 0.85f, 100, 2, 3e38f, 90},
      {1.1f, 0.85f, 100, kInf, 3, 90},
      {1.1f, 0.85f, 100, 2, 3, 0},
      {1.0f, 1.0f, 100, 2, 3, 100.0001f},
      {1.0f, 1.0f, 100, 2, 3, 99.9999f},
  };
  testing::RandomInputs random(20261222);
  for (int k = 0; k < 60'000; ++k) {
    const auto any = [&] { return random.anySingle(); };
    const auto within = [&](double lo, double hi) { return toSingle(random.uniform(lo, hi)); };
    switch (k % 4) {
      case 0: {
        const single B = within(80, 150);
        rows.push_back({within(1.0, 1.2), within(0.85, 0.95), B, within(0.5, 2.5), within(1.5, 4),
                        toSingle(B * random.uniform(0.6, 1.0))});
        break;
      }
      case 1:
        rows.push_back({within(-3, 3), within(-1.5, 1.5), within(-1e4, 1e4), within(-50, 50),
                        within(-1, 1e3), within(-1e4, 1e4)});
        break;
      case 2: {
        // Roots near 0 and peaks near 0: a contraction of nearly nothing,
        // and a drawdown that the velocity head barely lifts.
        const single B = within(1, 1000);
        rows.push_back({within(0.5, 2), 1.0f, B, within(0, 20),
                        toSingle(std::exp(random.uniform(-12, 8))),
                        toSingle(B * random.uniform(0.999, 1.5))});
        break;
      }
      default: rows.push_back({any(), any(), any(), any(), any(), any()}); break;
    }
  }
  for (const Inputs& r : rows) {
    const auto fast = hydraulicsRoot(r.alpha, r.xi, r.B, r.V, r.h, r.sumB);
    const auto full = detail::hydraulicsRootAtEveryStep(r.alpha, r.xi, r.B, r.V, r.h, r.sumB);
    ASSERT_EQ(fast.has_value(), full.has_value())
        << r.alpha << " " << r.xi << " " << r.B << " " << r.V << " " << r.h << " " << r.sumB;
    if (fast) {
      ASSERT_EQ(bitsOf(*fast), bitsOf(*full)) << std::hexfloat << r.alpha << " " << r.xi << " "
                                              << r.B << " " << r.V << " " << r.h << " " << r.sumB;
    }
  }
}

}  // namespace
}  // namespace orvandel
