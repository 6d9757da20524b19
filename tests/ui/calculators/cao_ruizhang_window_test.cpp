// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/ui/calculators/calculator_fixture.h"
#include "ui/calculators/cao_ruizhang_window.h"

namespace orvandel::testing {
namespace {

// Drives the cao_ruizhang calculator through its window: texts are typed into the input boxes, the
// button is clicked, and the output boxes, messages and write count are read back. Results are
// compared as displayed text, so rounding and the forms 1.#INF and -1.#IND are part of what is
// fixed here. 编辑框9 is both input and output, which is why several tests watch it closely. Each row
// opens its own window, so nothing carries over from one row to the next.
constexpr WindowKey kKey = cao_ruizhang::kBoxes.key;
using cao_ruizhang::kOutputBoxes;

struct Row {
  const char* name;
  // Texts as typed, so a row can also hold something that is no number, such as abc.
  const char *Qp, *Aj, *D50, *A0m;
  const char *K, *Kp, *Vm, *V0m, *dz, *a0mRewritten;
};

TEST(CaoRuizhangWindow, ClickWritesEveryDerivedQuantity) {
  // The first row can be followed by hand: Vm / V0m = 4.612 / 3.075 is about 1.5, and 2 / sqrt(1.5
  // − 1) = 2.828 is K. The rise is K × (Vm² − V0m²) / 19.62 = 1.704. The same relations explain
  // the odd rows: with Qp at 0 both velocities are 0, so K comes from 0 / 0 and shows -1.#IND
  // although the areas are ordinary, and an infinite Vm makes K 0 and the rise 0 × ∞.
  const Row rows[] = {
      {"first example", "1500", "300", "2", "450", "2.828", "0.922", "4.612", "3.075", "1.704",
       "450"},
      {"second example", "850", "180", "0.5", "260", "3", "0.894", "4.22", "2.922", "1.418", "260"},
      {"third example", "100", "50", "1", "60", "4.472", "0.909", "1.818", "1.515", "0.23", "60"},
      {"fourth example", "3200", "520.5", "20", "700.25", "3.403", "0.955", "5.87", "4.363",
       "2.675", "700.25"},
      {"areas just apart: K infinite, rise -1.#IND", "1500", "300", "2", "300.0000002", "1.#INF",
       "0.922", "4.612", "4.612", "-1.#IND", "300"},
      {"areas close: K large", "1500", "300", "2", "300.01", "346.09", "0.922", "4.612", "4.612",
       "0.025", "300.01"},
      {"no bridge area: Vm infinite", "1500", "0", "2", "450", "0", "0.922", "1.#INF", "3.075",
       "-1.#IND", "450"},
      {"negative bridge area", "1500", "-300", "2", "450", "-1.#IND", "0.922", "-4.612", "3.075",
       "-1.#IND", "450"},
      {"D50 zero: Kp zero", "1500", "300", "0", "450", "-1.#IND", "0", "0", "0", "-1.#IND", "450"},
      {"negative D50: every value -1.#IND", "1500", "300", "-2", "450", "-1.#IND", "-1.#IND",
       "-1.#IND", "-1.#IND", "-1.#IND", "450"},
      {"Qp reads as 0", "abc", "300", "2", "450", "-1.#IND", "0.922", "0", "0", "-1.#IND", "450"},
      {"Qp zero", "0", "300", "2", "450", "-1.#IND", "0.922", "0", "0", "-1.#IND", "450"},
      {"A0m rewritten rounded", "1500", "300", "2", "450.12345", "2.827", "0.922", "4.612", "3.074",
       "1.704", "450.123"},
      {"tiny bridge area: 13-digit results", "1500", "1e-10", "2", "450", "0", "0.922",
       "1.383649404518e+013", "3.075", "9.199768270985e+018", "450"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CalculatorWindow window(kKey);
    window.fill(
        {{"编辑框3", row.Qp}, {"编辑框4", row.Aj}, {"编辑框5", row.D50}, {"编辑框9", row.A0m}});
    window.calculate();
    // The maps compare names as well as texts, so a box added to kOutputBoxes fails here until it
    // gets an expected text.
    EXPECT_EQ(window.texts(kOutputBoxes), (BoxTexts{{"编辑框1", row.K},
                                                    {"编辑框2", row.Kp},
                                                    {"编辑框6", row.Vm},
                                                    {"编辑框7", row.V0m},
                                                    {"编辑框8", row.dz},
                                                    {"编辑框9", row.a0mRewritten}}));
    // These boxes are not reformatted: abc or 1e-10 stays as typed, while 编辑框9 comes back rounded.
    EXPECT_EQ(window.texts({"编辑框3", "编辑框4", "编辑框5"}),
              (BoxTexts{{"编辑框3", row.Qp}, {"编辑框4", row.Aj}, {"编辑框5", row.D50}}))
        << "the inputs keep the user's text";
    EXPECT_TRUE(window.messages().empty());
  }
}

TEST(CaoRuizhangWindow, SecondClickOnTheRoundedAreaWritesTheSameTexts) {
  CalculatorWindow window(kKey);
  window.fill(
      {{"编辑框3", "1500"}, {"编辑框4", "300"}, {"编辑框5", "2"}, {"编辑框9", "450.12345"}});
  // This click replaces one of its own inputs, 450.12345 by 450.123, so the second click
  // calculates from a slightly different area.
  window.calculate();
  const BoxTexts first = window.texts(kOutputBoxes);
  EXPECT_EQ(first.at("编辑框9"), "450.123");
  window.calculate();
  EXPECT_EQ(window.texts(kOutputBoxes), first);
}

TEST(CaoRuizhangWindow, FailedChecksShowOneMessageAndWriteNothing) {
  // The areas must differ by more than a small margin: 300.00000001 is refused here, while
  // 300.0000002 passes in the table above. Infinite areas are refused too, because their
  // difference is a NaN and no comparison with the margin holds for it.
  const struct {
    const char* name;
    const char *Qp, *Aj, *D50, *A0m;
    RecordedMessage message;
  } rows[] = {
      {"D50 empty", "1500", "300", "", "450", emptyInputWarning(kKey)},
      {"two empty boxes, one warning", "", "300", "", "450", emptyInputWarning(kKey)},
      {"A0m empty", "1500", "300", "2", "", emptyInputWarning(kKey)},
      {"equal areas", "1500", "300", "2", "300", areaError(kKey)},
      {"A0m above Aj by less than the margin", "1500", "300", "2", "300.00000001", areaError(kKey)},
      {"A0m below Aj", "1500", "300", "2", "200", areaError(kKey)},
      {"infinite areas: ∞ − ∞ is no number", "1500", "1e400", "2", "1e400", areaError(kKey)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    CalculatorWindow window(kKey);
    window.fill(
        {{"编辑框3", row.Qp}, {"编辑框4", row.Aj}, {"编辑框5", row.D50}, {"编辑框9", row.A0m}});
    window.calculate();
    // Comparing the whole list also proves that a second empty box adds no second warning.
    EXPECT_EQ(window.messages(), std::vector<RecordedMessage>{row.message});
    // Typing is not counted as a write, so filling the boxes leaves this at 0.
    EXPECT_EQ(window.ui().writeCount(kKey), 0);
    // As an output this box would be rewritten by a successful click; 300.00000001 would then show
    // as 300.
    EXPECT_EQ(window.text("编辑框9"), row.A0m);
  }
}

TEST(CaoRuizhangWindow, DerivedBoxesCannotBeTypedInto) {
  CalculatorWindow window(kKey);
  // Every output but A0m, which is typed and then rewritten.
  for (std::string_view box : kOutputBoxes) {
    if (std::find(cao_ruizhang::kInputBoxes.begin(), cao_ruizhang::kInputBoxes.end(), box) !=
        cao_ruizhang::kInputBoxes.end()) {
      continue;
    }
    EXPECT_FALSE(window.ui().type(kKey, box, "1")) << box;
    EXPECT_EQ(window.text(box), "");
  }
}

}  // namespace
}  // namespace orvandel::testing
