// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "tests/ui/calculators/calculator_fixture.h"

namespace orvandel::testing {
namespace {

// Drives the hydraulics window through its six typed boxes and reads the rise from 编辑框8. The table
// covers ordinary values, divisions by zero and empty boxes. The second test covers the seventh
// box, 编辑框7, which shows g: its number has no effect on the result, yet leaving it empty stops the
// click.
constexpr WindowKey kKey = WindowKey::HydraulicsWindow;

struct Row {
  const char* name;
  const char *alpha, *xi, *B, *V, *h, *sumB;
  const char* result;  // 编辑框8, or nullptr for the warning
};

TEST(HydraulicsWindow, ClickWritesTheEstimateOfTheGuessLoop) {
  // Only an empty text counts as unfilled. A blank or abc passes and reads as 0, so the rise is 0,
  // and a zero sum of widths is not refused but gives 1.#INF, or -1.#IND when B is 0 as well.
  const Row rows[] = {
      {"one pass", "1.1", "0.85", "100", "2", "3", "90", "0.16"},
      {"two passes", "1.1", "0.85", "100", "0.5", "2", "100", "0.006"},
      {"third example", "1.1", "0.95", "150", "2.5", "4", "140", "0.096"},
      {"negative rise", "1.1", "0.85", "80", "2", "3", "100", "-0.025"},
      {"V reads as 0", "1.1", "0.85", "100", "abc", "3", "90", "0"},
      {"B / 0", "1.1", "0.85", "100", "2", "3", "0", "1.#INF"},
      {"0 / 0", "1.1", "0.85", "0", "2", "3", "0", "-1.#IND"},
      {"empty alpha", "", "0.85", "100", "2", "3", "90", nullptr},
      {"empty sum of widths", "1.1", "0.85", "100", "2", "3", "", nullptr},
      {"blanks are filled", "1.1", "0.85", "100", " ", "3", "90", "0"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CalculatorWindow window(kKey);
    window.fill({{"编辑框1", row.alpha},
                 {"编辑框2", row.xi},
                 {"编辑框3", row.B},
                 {"编辑框4", row.V},
                 {"编辑框5", row.h},
                 {"编辑框6", row.sumB}});
    window.calculate();
    EXPECT_EQ(window.text("编辑框8"), row.result ? row.result : "");
    if (row.result) {
      EXPECT_TRUE(window.messages().empty());
    } else {
      EXPECT_EQ(window.messages(), std::vector<RecordedMessage>{emptyInputWarning(kKey)});
    }
  }
}

TEST(HydraulicsWindow, GravityBoxIsReadOnlyAndNeverRead) {
  CalculatorWindow window(kKey);
  EXPECT_EQ(
      window.texts({"编辑框1", "编辑框2", "编辑框7", "编辑框8"}),
      (BoxTexts{{"编辑框1", "1.1"}, {"编辑框2", "0.85"}, {"编辑框7", "9.81"}, {"编辑框8", ""}}));
  EXPECT_FALSE(window.ui().type(kKey, "编辑框7", "20")) << "g cannot be typed into";
  // Even a g written by the program leaves the divisor at 19.62.
  window.ui().writeText(kKey, "编辑框7", "1");
  // With the opening texts 1.1 and 0.85 these are the inputs of the table's first row, so the same
  // 0.16 must come out although 编辑框7 now holds 1.
  window.fill({{"编辑框3", "100"}, {"编辑框4", "2"}, {"编辑框5", "3"}, {"编辑框6", "90"}});
  window.calculate();
  EXPECT_EQ(window.text("编辑框8"), "0.16");
  // An empty g is still an unfilled box.
  window.ui().writeText(kKey, "编辑框7", "");
  // With V at 0.5 instead of 2, an unchanged 0.16 shows that the click stopped before writing.
  window.fill({{"编辑框4", "0.5"}});
  window.calculate();
  EXPECT_EQ(window.text("编辑框8"), "0.16");
  // One warning in all: the earlier click with g set to 1 showed nothing.
  EXPECT_EQ(window.messages(), std::vector<RecordedMessage>{emptyInputWarning(kKey)});
}

}  // namespace
}  // namespace orvandel::testing
