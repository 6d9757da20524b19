// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "tests/ui/calculators/calculator_fixture.h"

namespace orvandel::testing {
namespace {

// Drives the Daubuisson window from typed texts to the one result box, 编辑框8. A click either writes
// the rise once or shows one message and leaves the result alone; the rows cover both outcomes and
// the limit between them. The later tests check that an old result survives failed clicks and
// which texts the window opens with.
constexpr WindowKey kKey = WindowKey::DaubuissonWindow;
const RecordedMessage kVelocityError{"有桥墩过流面积减小桥梁下流速肯定会大于桥前流速，请重新输入！",
                                     "错误", kKey};

struct Row {
  const char* name;
  const char *eta, *vm, *v;
  const char* result;                     // the text of 编辑框8, or nullptr
  std::vector<RecordedMessage> messages;  // what the click showed
};

TEST(DaubuissonWindow, ClickWritesTheRiseOrShowsOneMessage) {
  // The rise is eta × (Vm² − V²): 0.05 × (6.25 − 4) = 0.1125 shows as 0.113, but 0.07 × 2.25 =
  // 0.1575 shows as 0.157. Both lie on a rounding half, so these texts depend on where precision
  // is dropped. A velocity that reads as 0 is still calculated with, and Vm = 0 against V = −2
  // passes the check and gives 0.05 × (0 − 4) = −0.2.
  const Row rows[] = {
      {"first example", "0.05", "2.5", "2.0", "0.113", {}},
      {"single narrowing", "0.07", "2.5", "2", "0.157", {}},
      {"third example", "0.1", "3.2", "2.4", "0.448", {}},
      {"no trailing zero", "0.15", "1.8", "1.2", "0.27", {}},
      {"V reads as 0", "0.05", "3", "abc", "0.45", {}},
      {"eta reads as 0", "abc", "2.5", "2", "0", {}},
      {"negative rise", "0.05", "abc", "-1", "-0.05", {}},
      {"tiny difference passes, rounds to 0", "0.05", "2.000001", "2", "0", {}},
      {"equal velocities", "0.05", "2", "2", nullptr, {kVelocityError}},
      {"Vm below V", "0.05", "2", "2.5", nullptr, {kVelocityError}},
      {"difference of about 2e-7 passes", "0.05", "2.0000002", "2", "0", {}},
      {"difference just below 1e-7 refused", "0.05", "2.0000001", "2", nullptr, {kVelocityError}},
      {"infinite velocities refused", "0.05", "1e400", "1e400", nullptr, {kVelocityError}},
      {"blank box is filled and reads as 0", "0.05", " ", "-2", "-0.2", {}},
      {"V empty", "0.05", "2.5", "", nullptr, {emptyInputWarning(kKey)}},
      {"two empty boxes, one warning", "", "", "2", nullptr, {emptyInputWarning(kKey)}},
      {"full-width digits",
       "\xEF\xBC\x90\xEF\xBC\x8E\xEF\xBC\x90\xEF\xBC\x95",
       "2.5",
       "2",
       "0.113",
       {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CalculatorWindow window(kKey);
    window.fill({{"编辑框1", row.eta}, {"编辑框2", row.vm}, {"编辑框3", row.v}});
    window.calculate();
    EXPECT_EQ(window.text("编辑框8"), row.result ? row.result : "");
    EXPECT_EQ(window.messages(), row.messages);
    // A refused click must not write at all, not even an empty text, which the comparison of the
    // box alone would miss.
    EXPECT_EQ(window.ui().writeCount(kKey), row.result ? 1 : 0);
  }
}

TEST(DaubuissonWindow, FailedClickKeepsTheEarlierResult) {
  CalculatorWindow window(kKey);
  // 编辑框1 is left at its opening text 0.05, which the expected 0.113 needs.
  window.fill({{"编辑框2", "2.5"}, {"编辑框3", "2.0"}});
  window.calculate();
  ASSERT_EQ(window.text("编辑框8"), "0.113");
  window.fill({{"编辑框3", ""}});
  window.calculate();
  EXPECT_EQ(window.text("编辑框8"), "0.113");
  // V is now above Vm = 2.5, so this click passes the check for empty boxes and fails the one for
  // velocities.
  window.fill({{"编辑框3", "3"}});
  window.calculate();
  EXPECT_EQ(window.text("编辑框8"), "0.113");
  // Messages add up over the clicks in order; the successful first click left none.
  EXPECT_EQ(window.messages(),
            (std::vector<RecordedMessage>{emptyInputWarning(kKey), kVelocityError}));
}

TEST(DaubuissonWindow, OpensWithItsInitialTexts) {
  CalculatorWindow window(kKey);
  EXPECT_EQ(window.texts({"编辑框1", "编辑框2", "编辑框3", "编辑框8"}),
            (BoxTexts{{"编辑框1", "0.05"}, {"编辑框2", ""}, {"编辑框3", ""}, {"编辑框8", ""}}));
  EXPECT_FALSE(window.ui().type(kKey, "编辑框8", "1")) << "the result box is disabled";
}

}  // namespace
}  // namespace orvandel::testing
