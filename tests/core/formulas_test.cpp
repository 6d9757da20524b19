// SPDX-License-Identifier: MIT
// The worked examples of the four formulas, as the texts a window writes:
// each single result widened, rounded to three decimals and formatted.
#include <gtest/gtest.h>

#include <string>

#include "core/format_number.h"
#include "core/formulas/cao_ruizhang_rise.h"
#include "core/formulas/daubuisson_rise.h"
#include "core/formulas/hydraulics_rise.h"
#include "core/formulas/li_fujun_rise.h"
#include "core/ieee_arithmetic.h"
#include "core/parse_number.h"

namespace orvandel {
namespace {

// Feeds each row's text inputs through parseNumber and toSingle, so that whatever parsing and
// narrowing do to a value happens before a formula sees it; "abc", for instance, enters as 0. The
// single results come back through shown and are compared as text. That lets a row expect an
// infinity or an indefinite result, which a numeric comparison could not do for a NaN, since it is
// unequal even to itself. A few checks after the tables look at digits that three decimals would
// hide. The rows share no state, so their order is free.
single in(const char* text) { return toSingle(parseNumber(text)); }
// Widening to double is exact, so the rounding sees the very value the single holds, including its
// narrowing error.
std::string shown(single x) { return formatDouble(roundToDecimals(static_cast<double>(x), 3)); }

TEST(DaubuissonRise, WorkedExamples) {
  // The first row is 0.05 * (2.5^2 - 2^2) = 0.1125, shown as 0.113. An unreadable V counts as 0
  // and leaves 0.05 * 3^2 = 0.45, while an unreadable Vm against V = -1 gives a negative rise. In
  // the last row the square, 1e40, lies past the largest single, about 3.4e38.
  const struct {
    const char *eta, *Vm, *V, *dz;
  } cases[] = {
      {"0.05", "2.5", "2.0", "0.113"},
      {"0.07", "2.5", "2", "0.157"},  // the single narrowing; not 0.158
      {"0.1", "3.2", "2.4", "0.448"},
      {"0.15", "1.8", "1.2", "0.27"},
      {"0.05", "3", "abc", "0.45"},
      {"abc", "2.5", "2", "0"},
      {"0.05", "abc", "-1", "-0.05"},
      {"0.05", "2.000001", "2", "0"},
      {"1", "1e20", "0", "1.#INF"},  // overflows the single range
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shown(daubuissonRise(in(c.eta), in(c.Vm), in(c.V))), c.dz)
        << c.eta << " " << c.Vm << " " << c.V;
  }
}

TEST(HydraulicsRise, WorkedExamples) {
  // The second row takes two passes because the first estimate's text still begins with the
  // guess's text, which sends the loop round again. With sumB = 0 the width ratio divides by zero:
  // B = 100 gives an infinity, B = 0 gives 0/0 and so the indefinite text. Both still end after
  // one pass.
  const struct {
    const char *alpha, *xi, *B, *V, *h, *sumB;
    std::uint64_t passes;
    const char* dz;
  } cases[] = {
      {"1.1", "0.85", "100", "2", "3", "90", 1, "0.16"},
      {"1.1", "0.85", "100", "0.5", "2", "100", 2, "0.006"},
      {"1.1", "0.95", "150", "2.5", "4", "140", 1, "0.096"},
      {"1.1", "0.85", "80", "2", "3", "100", 1, "-0.025"},
      {"1.1", "0.85", "100", "abc", "3", "90", 1, "0"},
      {"1.1", "0.85", "100", "2", "3", "0", 1, "1.#INF"},
      {"1.1", "0.85", "0", "2", "3", "0", 1, "-1.#IND"},
  };
  for (const auto& c : cases) {
    const HydraulicsGuessLoop loop =
        runHydraulicsGuessLoop(in(c.alpha), in(c.xi), in(c.B), in(c.V), in(c.h), in(c.sumB));
    EXPECT_EQ(shown(loop.estimate), c.dz) << c.B << " " << c.V << " " << c.sumB;
    EXPECT_EQ(loop.passes, c.passes) << c.B << " " << c.V << " " << c.sumB;
  }
  // The first row's inputs again, now with formatFloat's six digits; the table sees only 0.16.
  EXPECT_EQ(formatFloat(hydraulicsRise(1.1f, 0.85f, 100.0f, 2.0f, 3.0f, 90.0f)), "0.159689");
}

TEST(CaoRuizhangRise, WorkedExamples) {
  // In the first row Vm / V0m is 1.5 and K is 2 / sqrt(1.5 - 1) = 2.828. 300.0000002 narrows to
  // exactly 300, so the ratio is 1, K is infinite, and infinity times a zero difference of squares
  // is indefinite. D50 = 0 makes Kp 0 and both velocities 0, hence 0/0. In the last row K only
  // rounds to 0: it is near 9.4e-7, and the huge Vm squared still yields a finite rise.
  const struct {
    const char *Qp, *Aj, *D50, *A0m, *K, *Kp, *Vm, *V0m, *dz;
  } cases[] = {
      {"1500", "300", "2", "450", "2.828", "0.922", "4.612", "3.075", "1.704"},
      {"850", "180", "0.5", "260", "3", "0.894", "4.22", "2.922", "1.418"},
      {"100", "50", "1", "60", "4.472", "0.909", "1.818", "1.515", "0.23"},
      {"3200", "520.5", "20", "700.25", "3.403", "0.955", "5.87", "4.363", "2.675"},
      {"1500", "300", "2", "300.0000002", "1.#INF", "0.922", "4.612", "4.612", "-1.#IND"},
      {"1500", "300", "2", "300.01", "346.09", "0.922", "4.612", "4.612", "0.025"},
      {"1500", "0", "2", "450", "0", "0.922", "1.#INF", "3.075", "-1.#IND"},
      {"1500", "-300", "2", "450", "-1.#IND", "0.922", "-4.612", "3.075", "-1.#IND"},
      {"1500", "300", "0", "450", "-1.#IND", "0", "0", "0", "-1.#IND"},
      {"1500", "300", "-2", "450", "-1.#IND", "-1.#IND", "-1.#IND", "-1.#IND", "-1.#IND"},
      {"abc", "300", "2", "450", "-1.#IND", "0.922", "0", "0", "-1.#IND"},
      {"0", "300", "2", "450", "-1.#IND", "0.922", "0", "0", "-1.#IND"},
      {"1500", "300", "2", "450.12345", "2.827", "0.922", "4.612", "3.074", "1.704"},
      {"1500", "300", "2", "450.123", "2.827", "0.922", "4.612", "3.074", "1.704"},
      {"1500", "1e-10", "2", "450", "0", "0.922", "1.383649404518e+013", "3.075",
       "9.199768270985e+018"},
  };
  for (const auto& c : cases) {
    const CaoRuizhangResult r = caoRuizhangRise(in(c.Qp), in(c.Aj), in(c.D50), in(c.A0m));
    // Names the row by its inputs, as five checks share one table line and a failure would not
    // otherwise tell which row it came from.
    const std::string label = std::string(c.Qp) + " " + c.Aj + " " + c.D50 + " " + c.A0m;
    EXPECT_EQ(shown(r.K), c.K) << label;
    EXPECT_EQ(shown(r.Kp), c.Kp) << label;
    EXPECT_EQ(shown(r.Vm), c.Vm) << label;
    EXPECT_EQ(shown(r.V0m), c.V0m) << label;
    EXPECT_EQ(shown(r.deltaZ), c.dz) << label;
  }
  // K of the second example is just below 3 as a single.
  EXPECT_EQ(caoRuizhangRise(850.0f, 180.0f, 0.5f, 260.0f).K, 2.99999976158142089844f);
}

TEST(LiFujunRise, WorkedExamples) {
  // R is the ratio of the two velocities, 5 / 3.333 = 1.5 in the first row; with Q = 0 it is 0/0,
  // although the areas alone would still give 1.5. As A0m nears Aj the rise turns negative and
  // grows without bound: -0.464 at 310, -40.113 at 300.01, and minus infinity once 300.0000002 has
  // narrowed to 300.
  const struct {
    const char *Q, *Aj, *A0m, *R, *Vm, *V0m, *dz;
  } cases[] = {
      {"1500", "300", "450", "1.5", "5", "3.333", "1.494"},
      {"850", "180", "260", "1.444", "4.722", "3.269", "1.305"},
      {"100", "50", "60", "1.2", "2", "1.667", "0.171"},
      {"1500", "300", "310", "1.033", "5", "4.839", "-0.464"},
      {"1500", "300", "300.01", "1", "5", "5", "-40.113"},
      {"1500", "300", "300.0000002", "1", "5", "5", "-1.#INF"},
      {"1500", "0", "450", "1.#INF", "1.#INF", "3.333", "-1.#IND"},
      {"1500", "-300", "450", "-1.5", "-5", "3.333", "-1.#IND"},
      {"0", "300", "450", "-1.#IND", "0", "0", "-1.#IND"},
      {"abc", "300", "450", "-1.#IND", "0", "0", "-1.#IND"},
      {"1500", "300", "450.12345", "1.5", "5", "3.332", "1.494"},
      {"1500", "1e-10", "450", "4500000079872", "1.500000026624e+013", "3.333",
       "8.85505268398e+018"},
  };
  for (const auto& c : cases) {
    const LiFujunResult r = liFujunRise(in(c.Q), in(c.Aj), in(c.A0m));
    const std::string label = std::string(c.Q) + " " + c.Aj + " " + c.A0m;
    EXPECT_EQ(shown(r.R), c.R) << label;
    // K is a constant here, so it must read 0.9 even in rows whose other results are infinite or
    // indefinite.
    EXPECT_EQ(shown(r.K), "0.9") << label;
    EXPECT_EQ(shown(r.Vm), c.Vm) << label;
    EXPECT_EQ(shown(r.V0m), c.V0m) << label;
    EXPECT_EQ(shown(r.deltaZ), c.dz) << label;
  }
  // Pins the constant to the single nearest 0.9; a double 0.9 would look the same in the rounded
  // check above but fail here.
  EXPECT_EQ(static_cast<double>(kLiFujunK), 0.89999997615814208984375);
}

}  // namespace
}  // namespace orvandel
