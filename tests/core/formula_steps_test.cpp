// SPDX-License-Identifier: MIT
// The step report of each formula: asking for it changes no bit of any
// result, and what it holds is what the formula stored, in its order.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/format_number.h"
#include "core/formulas/cao_ruizhang_rise.h"
#include "core/formulas/daubuisson_rise.h"
#include "core/formulas/formula_steps.h"
#include "core/formulas/hydraulics_rise.h"
#include "core/formulas/li_fujun_rise.h"
#include "core/ieee_arithmetic.h"
#include "tests/support/random_inputs.h"

namespace orvandel {
namespace {

using Random = testing::RandomInputs;

// Half the values near the worked examples, half any single at all.
single near(Random& random, double base) {
  // One draw in four is any single and one has the sign turned; the other two lie within half of
  // the example, so base 100 gives 50 to 150.
  switch (random.below(4)) {
    case 0: return random.anySingle();
    case 1: return toSingle(-base * random.uniform(0.5, 1.5));
    default: return toSingle(base * random.uniform(0.5, 1.5));
  }
}

// Copies the names into strings of their own, so the list does not depend on the report
// afterwards.
std::vector<std::string> symbols(const FormulaSteps& steps) {
  std::vector<std::string> out;
  for (const FormulaStep& step : steps.steps()) out.emplace_back(step.symbol);
  return out;
}

// The last step is the result, stored as a single.
void expectEndsWith(const FormulaSteps& steps, single result) {
  // back() on an empty list is undefined, so the check has to stop here.
  ASSERT_FALSE(steps.steps().empty());
  const FormulaStep& last = steps.steps().back();
  EXPECT_EQ(last.symbol, "ΔZ");
  EXPECT_EQ(last.width, StepWidth::Single);
  // Compares bits, because == would call 0 and −0 equal and a NaN different from itself.
  EXPECT_EQ(bitsOf(toSingle(last.value)), bitsOf(result));
}

TEST(FormulaSteps, ResultsAreBitIdenticalWithAndWithoutTheReport) {
  Random random(20261221);
  // One report serves all four formulas, so it is cleared before each run that fills it; otherwise
  // entries of the previous formula could be the ones checked.
  FormulaSteps steps;
  for (int k = 0; k < 200'000; ++k) {
    {
      // Drawn in declarations, which run from left to right. Inside the call the order of the
      // draws would be up to the compiler, and the fixed stream would differ between builds.
      const single a = near(random, 1.1), x = near(random, 0.85), B = near(random, 100),
                   V = near(random, 2), h = near(random, 3), b = near(random, 90);
      steps.clear();
      const HydraulicsGuessLoop plain = runHydraulicsGuessLoop(a, x, B, V, h, b);
      const HydraulicsGuessLoop told = runHydraulicsGuessLoop(a, x, B, V, h, b, &steps);
      ASSERT_EQ(bitsOf(plain.estimate), bitsOf(told.estimate));
      ASSERT_EQ(bitsOf(plain.lastGuess), bitsOf(told.lastGuess));
      ASSERT_EQ(plain.passes, told.passes);
      ASSERT_EQ(steps.passes(), told.passes);
      // The report must hold the guess of the last pass, not of the first, to agree with lastGuess
      // here.
      ASSERT_EQ(bitsOf(toSingle(steps.find("ΔZ试")->value)), bitsOf(told.lastGuess));
      expectEndsWith(steps, told.estimate);
    }
    {
      const single eta = near(random, 0.05), Vm = near(random, 2.5), V = near(random, 2);
      steps.clear();
      const single told = daubuissonRise(eta, Vm, V, &steps);
      ASSERT_EQ(bitsOf(daubuissonRise(eta, Vm, V)), bitsOf(told));
      expectEndsWith(steps, told);
      // This formula has no loop. The guess loop above stored its count in the same report, so a
      // zero also shows that clear() resets it.
      ASSERT_EQ(steps.passes(), 0u);
    }
    {
      const single Qp = near(random, 1500), Aj = near(random, 300), D50 = near(random, 2),
                   A0m = near(random, 450);
      steps.clear();
      const CaoRuizhangResult plain = caoRuizhangRise(Qp, Aj, D50, A0m);
      const CaoRuizhangResult told = caoRuizhangRise(Qp, Aj, D50, A0m, &steps);
      for (const auto member :
           {&CaoRuizhangResult::K, &CaoRuizhangResult::Kp, &CaoRuizhangResult::Vm,
            &CaoRuizhangResult::V0m, &CaoRuizhangResult::deltaZ}) {
        // Intermediate results are compared as well as the rise, since a changed bit there could
        // vanish in the final rounding.
        ASSERT_EQ(bitsOf(plain.*member), bitsOf(told.*member));
      }
      ASSERT_EQ(bitsOf(toSingle(steps.find("K")->value)), bitsOf(told.K));
      expectEndsWith(steps, told.deltaZ);
    }
    {
      const single Q = near(random, 1500), Aj = near(random, 300), A0m = near(random, 450);
      steps.clear();
      const LiFujunResult plain = liFujunRise(Q, Aj, A0m);
      const LiFujunResult told = liFujunRise(Q, Aj, A0m, &steps);
      for (const auto member : {&LiFujunResult::R, &LiFujunResult::K, &LiFujunResult::Vm,
                                &LiFujunResult::V0m, &LiFujunResult::deltaZ}) {
        ASSERT_EQ(bitsOf(plain.*member), bitsOf(told.*member));
      }
      ASSERT_EQ(bitsOf(toSingle(steps.find("R")->value)), bitsOf(told.R));
      expectEndsWith(steps, told.deltaZ);
    }
  }
}

TEST(FormulaSteps, NamesEachStoredValueInTheFormulasOrder) {
  FormulaSteps steps;
  daubuissonRise(0.07f, 2.5f, 2.0f, &steps);
  EXPECT_EQ(symbols(steps), (std::vector<std::string>{"Vm²", "V²", "Vm²−V²", "η·(Vm²−V²)", "ΔZ"}));
  // The product before and after the narrowing that decides "0.157".
  EXPECT_EQ(steps.steps()[3].width, StepWidth::Double);
  // 2.5² − 2² is 2.25, and the single nearest 0.07 lies slightly above it, so the double product
  // lands just over 0.1575. Narrowing moves it just under, and three decimals then give 0.157
  // instead of 0.158.
  EXPECT_EQ(formatDouble(steps.steps()[3].value), "0.1575000006706");
  EXPECT_EQ(formatDouble(steps.steps()[4].value), "0.1574999988079");

  steps.clear();
  liFujunRise(1500.0f, 300.0f, 450.0f, &steps);
  EXPECT_EQ(symbols(steps), (std::vector<std::string>{
                                "K", "Q/Aj", "Vm", "Q/A0m", "V0m", "Vm/V0m", "R", "R−1", "√(R−1)",
                                "1.82/√(R−1)", "Vm²", "K·Vm²", "V0m²", "K·Vm²−V0m²",
                                "1.82/√(R−1)·(K·Vm²−V0m²)", "1.82/√(R−1)·(K·Vm²−V0m²)/2g", "ΔZ"}));
  // 1500 / 300 is exact in binary, so plain equality is enough.
  EXPECT_EQ(steps.find("Vm")->value, 5.0);
  // The full decimal expansion of the single nearest 0.9; a plain 0.9 would be a different double
  // and fail.
  EXPECT_EQ(steps.find("K")->value, 0.89999997615814208984375);

  steps.clear();
  caoRuizhangRise(850.0f, 180.0f, 0.5f, 260.0f, &steps);
  // Pins the number of entries, so a step added to or dropped from the formula must be changed
  // here too.
  EXPECT_EQ(steps.steps().size(), 21u);
  // K of the second worked example is just below 3 as a single.
  EXPECT_EQ(steps.find("K")->value, static_cast<double>(2.99999976158142089844f));
  EXPECT_EQ(steps.find("K")->width, StepWidth::Single);
}

TEST(FormulaSteps, TheGuessLoopReportsItsLastPassAndThePassCount) {
  FormulaSteps steps;
  // The second worked example takes two passes: the second at ΔZ试 = 0.01.
  runHydraulicsGuessLoop(1.1f, 0.85f, 100.0f, 0.5f, 2.0f, 100.0f, &steps);
  EXPECT_EQ(steps.passes(), 2u);
  EXPECT_EQ(symbols(steps),
            (std::vector<std::string>{"V²", "α·V²", "α·V²/2g", "ξ·∑b", "B/(ξ·∑b)", "(B/(ξ·∑b))²",
                                      "ΔZ试", "h+ΔZ试", "h/(h+ΔZ试)", "(h/(h+ΔZ试))²", "[ ]",
                                      "α·V²/2g·[ ]", "ΔZ"}));
  // One operand is a double, so the sum is formed in double and only then narrowed to the stored
  // single.
  EXPECT_EQ(steps.find("ΔZ试")->value, static_cast<double>(toSingle(0.005 + 0.005f)));
  // α·V²/2g is about 0.0140 and the bracket about 1.384 − 0.990 = 0.394; their product of about
  // 0.0055 rounds up to 0.006.
  EXPECT_EQ(formatDouble(roundToDecimals(steps.find("ΔZ")->value, 3)), "0.006");

  // A report used again starts afresh after clear().
  steps.clear();
  runHydraulicsGuessLoop(1.1f, 0.85f, 100.0f, 2.0f, 3.0f, 90.0f, &steps);
  EXPECT_EQ(steps.passes(), 1u);
  // As many entries as the two-pass run has names: the report does not grow with the number of
  // passes.
  EXPECT_EQ(steps.steps().size(), 13u);
  EXPECT_EQ(steps.find("ΔZ试")->value, static_cast<double>(0.005f));
}

}  // namespace
}  // namespace orvandel
