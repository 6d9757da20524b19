// SPDX-License-Identifier: MIT
#include "cli/sheet_intermediates.h"

#include "core/formulas/hydraulics_rise.h"
#include "core/formulas/li_fujun_rise.h"

namespace orvandel::cli {

namespace {

// Recomputes a formula step by step for the calculation sheet and returns the steps as rows of
// symbol, note and value, in the order they are worked out. A switch on the method picks the
// branch, which reads its inputs from the span by position. The arithmetic runs in double; where a
// quantity is held as a single, the rounded value goes into the later steps, so its rounding
// carries through. Nothing is kept between calls.
constexpr double kTwoG = 19.62;

// Widening is exact, so it adds no rounding of its own, and the operations on widened operands are
// carried out in double.
double wide(single x) { return static_cast<double>(x); }

}  // namespace

// The length of `in` is not checked: the branches read six, three, four and three inputs, in the
// order of the cases.
std::vector<Intermediate> intermediates(MethodId method, std::span<const single> in) {
  switch (method) {
    case MethodId::Hydraulics: {
      const single alpha = in[0], xi = in[1], B = in[2], V = in[3], h = in[4], sumB = in[5];
      // Reruns the whole guess loop to get the last guess, the right-hand side found from it, and
      // the number of passes.
      const HydraulicsGuessLoop loop = runHydraulicsGuessLoop(alpha, xi, B, V, h, sumB);
      const double v2 = power(wide(V), 2.0);
      const double c1 = wide(alpha) * v2;
      const double c2 = c1 / kTwoG;
      const double w = wide(xi) * wide(sumB);
      const double r1 = wide(B) / w;
      const double r1Squared = power(r1, 2.0);
      // Takes the last guess, not `loop.estimate`: the estimate is the result of this pass, and
      // using it here would give rows that do not lead to the ΔZ shown.
      const double d = wide(h) + wide(loop.lastGuess);
      const double r2 = wide(h) / d;
      const double r2Squared = power(r2, 2.0);
      // With B = 100, ξ·∑b = 80, h = 4 and a guess of 0.005, this is 1.5625 − 0.997505 = 0.564995.
      const double k = r1Squared - r2Squared;
      return {{"V²", "流速的平方", v2},
              {"α·V²", "", c1},
              {"α·V²/2g", "2g 取 19.62", c2},
              {"ξ·∑b", "", w},
              {"B/(ξ·∑b)", "", r1},
              {"(B/(ξ·∑b))²", "", r1Squared},
              {"ΔZ试", "末次试算所用的 ΔZ（每次增加 0.005）", wide(loop.lastGuess)},
              {"h+ΔZ试", "", d},
              {"h/(h+ΔZ试)", "", r2},
              {"(h/(h+ΔZ试))²", "", r2Squared},
              {"[ ]", "方括号内的差", k},
              {"ΔZ", "末次试算的右端值（存为单精度）", wide(loop.estimate)},
              {"n", "试算次数", static_cast<double>(loop.passes)}};
    }
    case MethodId::Daubuisson: {
      const double vm2 = power(wide(in[1]), 2.0);
      const double v2 = power(wide(in[2]), 2.0);
      const double d = vm2 - v2;
      const double p = wide(in[0]) * d;
      return {{"Vm²", "", vm2},
              {"V²", "", v2},
              {"Vm²−V²", "", d},
              {"η·(Vm²−V²)", "存为单精度即 ΔZ", p}};
    }
    case MethodId::CaoRuizhang: {
      const single Qp = in[0], Aj = in[1], D50 = in[2], A0m = in[3];
      // D50 = 16 gives 0.5, then 0.05 and 1.05, so Kp is about 0.952381.
      const double p = power(wide(D50), -0.25);
      const double t1 = p * 0.1;
      const double t2 = t1 + 1.0;
      const single Kp = toSingle(1.0 / t2);
      const double q = wide(Qp) * wide(Kp);
      const single Vm = toSingle(q / wide(Aj));
      const single V0m = toSingle(q / wide(A0m));
      const double ratio = wide(Vm) / wide(V0m);
      // K is finite and positive only while Vm exceeds V0m, that is, while Aj is smaller than A0m.
      // A ratio of 1.25 gives 0.25, a root of 0.5 and K = 4.
      const double d = ratio - 1.0;
      const double s = squareRoot(d);
      const single K = toSingle(2.0 / s);
      const double u = wide(K) / kTwoG;
      const double w1 = power(wide(Vm), 2.0);
      const double w2 = power(wide(V0m), 2.0);
      return {{"D50^(−0.25)", "", p},
              {"0.1·D50^(−0.25)", "", t1},
              {"0.1·D50^(−0.25)+1", "", t2},
              {"Kp", "流速折减系数（单精度）", wide(Kp)},
              {"Qp·Kp", "", q},
              {"Vm", "Qp·Kp/Aj（单精度）", wide(Vm)},
              {"V0m", "Qp·Kp/A0m（单精度）", wide(V0m)},
              {"Vm/V0m", "", ratio},
              {"Vm/V0m−1", "", d},
              {"√(Vm/V0m−1)", "", s},
              {"K", "2/√(Vm/V0m−1)（单精度）", wide(K)},
              {"K/2g", "2g 取 19.62", u},
              {"Vm²", "", w1},
              {"V0m²", "", w2},
              {"Vm²−V0m²", "", w1 - w2},
              {"K/2g·(Vm²−V0m²)", "存为单精度即 ΔZ", u * (w1 - w2)}};
    }
    case MethodId::LiFujun: {
      const single Q = in[0], Aj = in[1], A0m = in[2];
      const single Vm = toSingle(wide(Q) / wide(Aj));
      const single V0m = toSingle(wide(Q) / wide(A0m));
      // The ratio is rounded to single here, while the Cao Ruizhang branch keeps its ratio in
      // double.
      const single R = toSingle(wide(Vm) / wide(V0m));
      const double d = wide(R) - 1.0;
      const double s = squareRoot(d);
      const double f = 1.82 / s;
      const double w1 = power(wide(Vm), 2.0);
      // K scales Vm² alone, so the difference below can be negative even when Vm is the larger: 2
      // and 1.95 give about 3.6 − 3.8025.
      const double k1 = wide(kLiFujunK) * w1;
      const double w2 = power(wide(V0m), 2.0);
      const double x = k1 - w2;
      const double y = f * x;
      return {{"Vm", "Q/Aj（单精度）", wide(Vm)},
              {"V0m", "Q/A0m（单精度）", wide(V0m)},
              {"R", "Vm/V0m（单精度）", wide(R)},
              {"R−1", "", d},
              {"√(R−1)", "", s},
              {"1.82/√(R−1)", "", f},
              {"K", "固定为 0.9（单精度）", wide(kLiFujunK)},
              {"Vm²", "", w1},
              {"K·Vm²", "", k1},
              {"V0m²", "", w2},
              {"K·Vm²−V0m²", "", x},
              {"1.82/√(R−1)·(K·Vm²−V0m²)", "", y},
              {"ΔZ", "除以 2g（19.62），存为单精度", y / kTwoG}};
    }
  }
  // A value that matches no case gives an empty list.
  return {};
}

}  // namespace orvandel::cli
