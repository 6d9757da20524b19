// SPDX-License-Identifier: MIT
#include "core/formulas/hydraulics_rise.h"

#include "core/box_text.h"
#include "core/format_number.h"
#include "core/formulas/stored_single.h"

namespace orvandel {

namespace {

constexpr StepName kVSquared{"V²", "流速的平方"};
constexpr StepName kAlphaVSquared{"α·V²", ""};
constexpr StepName kVelocityHead{"α·V²/2g", "2g 取 19.62"};
constexpr StepName kContractedWidth{"ξ·∑b", ""};
constexpr StepName kWidthRatio{"B/(ξ·∑b)", ""};
constexpr StepName kWidthRatioSquared{"(B/(ξ·∑b))²", ""};
constexpr StepName kGuess{"ΔZ试", "末次试算所用的 ΔZ（每次增加 0.005，单精度）"};
constexpr StepName kRaisedDepth{"h+ΔZ试", ""};
constexpr StepName kDepthRatio{"h/(h+ΔZ试)", ""};
constexpr StepName kDepthRatioSquared{"(h/(h+ΔZ试))²", ""};
constexpr StepName kBracket{"[ ]", "方括号内的差"};
constexpr StepName kEstimate{"α·V²/2g·[ ]", "末次试算的右端值"};
constexpr StepName kRise{"ΔZ", "末次试算的右端值（存为单精度）"};

}  // namespace

HydraulicsGuessLoop runHydraulicsGuessLoop(single alpha, single xi, single B, single V, single h,
                                           single sumB, FormulaSteps* steps) {
  using detail::noted;
  // Each step is a double of its own so that every operation rounds to a
  // double before the next one, in this order: the results depend on it.
  // The parts of the right-hand side that do not depend on the guess.
  const double vSquared = noted(steps, kVSquared, power(static_cast<double>(V), 2.0));
  const double alphaVSquared = noted(steps, kAlphaVSquared, static_cast<double>(alpha) * vSquared);
  const double velocityHead = noted(steps, kVelocityHead, alphaVSquared / detail::kTwoG);
  const double contractedWidth =
      noted(steps, kContractedWidth, static_cast<double>(xi) * static_cast<double>(sumB));
  const double widthRatio = noted(steps, kWidthRatio, static_cast<double>(B) / contractedWidth);
  const double widthRatioSquared = noted(steps, kWidthRatioSquared, power(widthRatio, 2.0));
  const double depth = static_cast<double>(h);

  HydraulicsGuessLoop loop;
  single guess = 0.0f;
  while (startsWithText(formatFloat(loop.estimate), formatFloat(guess))) {
    const single next = toSingle(static_cast<double>(guess) + 0.005);
    // From 131072 on the single sum no longer grows: every further pass
    // would repeat this one, so its estimate is the loop's result.
    if (loop.passes > 0 && next == guess) break;
    if (steps != nullptr) steps->beginPass();
    guess = noted(steps, kGuess, next);
    const double raisedDepth = noted(steps, kRaisedDepth, depth + static_cast<double>(guess));
    const double depthRatio = noted(steps, kDepthRatio, depth / raisedDepth);
    const double depthRatioSquared = noted(steps, kDepthRatioSquared, power(depthRatio, 2.0));
    const double bracket = noted(steps, kBracket, widthRatioSquared - depthRatioSquared);
    const double estimate = noted(steps, kEstimate, velocityHead * bracket);
    loop.estimate = noted(steps, kRise, detail::storeSingle(estimate));
    loop.lastGuess = guess;
    ++loop.passes;
  }
  return loop;
}

single hydraulicsRise(single alpha, single xi, single B, single V, single h, single sumB,
                      FormulaSteps* steps) {
  return runHydraulicsGuessLoop(alpha, xi, B, V, h, sumB, steps).estimate;
}

}  // namespace orvandel
