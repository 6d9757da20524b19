// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "tests/ui/calculators/calculator_fixture.h"
#include "ui/calculators/li_fujun_window.h"

namespace orvandel::testing {
namespace {

// Drives the li_fujun calculator through its window: three texts are typed, the button is clicked,
// and six output boxes are compared as text. 编辑框9 is typed and then rewritten rounded, and 编辑框2
// receives the same 0.9 from each successful click. The remaining tests cover what failed clicks
// leave untouched, a repeated click, and the precision at which the two areas are compared.
constexpr WindowKey kKey = li_fujun::kBoxes.key;
using li_fujun::kOutputBoxes;

struct Row {
  const char* name;
  const char *Q, *Aj, *A0m;
  const char *R, *Vm, *V0m, *dz, *a0mRewritten;
};

TEST(LiFujunWindow, ClickWritesEveryDerivedQuantity) {
  // In the first row Vm = 1500 / 300 = 5, V0m = 1500 / 450 = 3.333 and R = Vm / V0m = 1.5. That is
  // why Q at 0 gives -1.#IND for R, from 0 / 0, although the areas are ordinary. The last row
  // shows single precision: near 4.5e12 neighbouring floats are 524288 apart, and 4500000079872 is
  // the one closest to 4500000000000.
  const Row rows[] = {
      {"first example", "1500", "300", "450", "1.5", "5", "3.333", "1.494", "450"},
      {"second example", "850", "180", "260", "1.444", "4.722", "3.269", "1.305", "260"},
      {"third example", "100", "50", "60", "1.2", "2", "1.667", "0.171", "60"},
      {"areas close: negative rise", "1500", "300", "310", "1.033", "5", "4.839", "-0.464", "310"},
      {"areas closer: large negative rise", "1500", "300", "300.01", "1", "5", "5", "-40.113",
       "300.01"},
      {"areas just apart: rise -1.#INF", "1500", "300", "300.0000002", "1", "5", "5", "-1.#INF",
       "300"},
      {"no bridge area: R infinite", "1500", "0", "450", "1.#INF", "1.#INF", "3.333", "-1.#IND",
       "450"},
      {"negative bridge area", "1500", "-300", "450", "-1.5", "-5", "3.333", "-1.#IND", "450"},
      {"Q zero", "0", "300", "450", "-1.#IND", "0", "0", "-1.#IND", "450"},
      {"Q reads as 0", "abc", "300", "450", "-1.#IND", "0", "0", "-1.#IND", "450"},
      {"A0m rewritten rounded", "1500", "300", "450.12345", "1.5", "5", "3.332", "1.494",
       "450.123"},
      {"tiny bridge area: 13-digit results", "1500", "1e-10", "450", "4500000079872",
       "1.500000026624e+013", "3.333", "8.85505268398e+018", "450"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CalculatorWindow window(kKey);
    window.fill({{"编辑框3", row.Q}, {"编辑框4", row.Aj}, {"编辑框9", row.A0m}});
    window.calculate();
    EXPECT_EQ(window.texts(kOutputBoxes), (BoxTexts{{"编辑框1", row.R},
                                                    {"编辑框2", "0.9"},
                                                    {"编辑框6", row.Vm},
                                                    {"编辑框7", row.V0m},
                                                    {"编辑框8", row.dz},
                                                    {"编辑框9", row.a0mRewritten}}));
    EXPECT_TRUE(window.messages().empty());
  }
}

TEST(LiFujunWindow, KShowsItsInitialTextUntilTheFirstResult) {
  CalculatorWindow window(kKey);
  EXPECT_EQ(window.text("编辑框2"), "0.90");
  // Two refusals follow: first an empty A0m, then an A0m equal to Aj.
  window.fill({{"编辑框3", "1500"}, {"编辑框4", "300"}, {"编辑框9", ""}});
  window.calculate();
  window.fill({{"编辑框9", "300"}});
  window.calculate();
  EXPECT_EQ(window.text("编辑框2"), "0.90") << "failed clicks leave it";
  EXPECT_EQ(window.messages(),
            (std::vector<RecordedMessage>{emptyInputWarning(kKey), areaError(kKey)}));
  // Shows that the failed clicks did not write at all, rather than writing the old texts again.
  EXPECT_EQ(window.ui().writeCount(kKey), 0);
  window.fill({{"编辑框9", "450"}});
  window.calculate();
  // The written number has no trailing zero, which tells it apart from the opening text.
  EXPECT_EQ(window.text("编辑框2"), "0.9");
}

TEST(LiFujunWindow, SecondClickOnTheRoundedAreaWritesTheSameTexts) {
  CalculatorWindow window(kKey);
  // The first click leaves 450.123 in 编辑框9, so the second one calculates from that instead of
  // 450.12345.
  window.fill({{"编辑框3", "1500"}, {"编辑框4", "300"}, {"编辑框9", "450.12345"}});
  window.calculate();
  const BoxTexts first = window.texts(kOutputBoxes);
  window.calculate();
  EXPECT_EQ(window.texts(kOutputBoxes), first);
}

TEST(LiFujunWindow, AreaCheckWorksOnTheUnnarrowedDoubles) {
  // Floats near 300 are about 0.00003 apart, so 300.0000002 narrowed to a float would equal 300
  // and be refused; it passes only because the check comes before the narrowing. An infinite
  // difference, as in 1 − (−∞), is above the margin and passes too.
  const struct {
    const char* name;
    const char *Aj, *A0m;
    bool refused;
  } rows[] = {
      {"equal areas", "300", "300", true},
      {"difference below the margin", "300", "300.00000001", true},
      {"A0m below Aj", "300", "299", true},
      {"difference of about 2e-7 passes", "300", "300.0000002", false},
      {"infinitely negative Aj passes", "-1e400", "1", false},
      {"infinite A0m passes", "1", "1e400", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    CalculatorWindow window(kKey);
    window.fill({{"编辑框3", "1500"}, {"编辑框4", row.Aj}, {"编辑框9", row.A0m}});
    window.calculate();
    EXPECT_EQ(window.messages().size(), row.refused ? 1u : 0u);
    // A click that passes writes each output box once, even when the results are infinite or no
    // number.
    EXPECT_EQ(window.ui().writeCount(kKey),
              row.refused ? 0 : static_cast<int>(kOutputBoxes.size()));
  }
}

}  // namespace
}  // namespace orvandel::testing
