// SPDX-License-Identifier: MIT
// The calculators through their real widgets: typed inputs, a mouse click
// on 按钮1, and the texts the boxes then show.
#include <QLineEdit>

#include <map>
#include <string>

#include "tests/support/worked_examples.h"
#include "tests/ui/qt/qt_window_test.h"
#include "ui/calculators/area_check.h"

namespace orvandel::testing {
namespace {

using Texts = std::map<std::string, std::string>;

class CalculatorClicksTest : public QtWindowTest {
 protected:
  // A missing box is recorded with EXPECT, since ASSERT cannot be used in a function that returns
  // a value; the null pointer is still handed back.
  QLineEdit* box(TopLevelWindow* window, const std::string& name) {
    auto* edit = control<QLineEdit>(window, name);
    EXPECT_NE(edit, nullptr) << name;
    return edit;
  }
  void typeEach(TopLevelWindow* window, const Texts& texts) {
    // The boxes are filled in the map's key order, not in the order the caller wrote the pairs.
    for (const auto& [name, text] : texts) type(window, name, text);
  }
};

// Every worked example, typed into the real boxes and clicked.
TEST_F(CalculatorClicksTest, ClickWritesEveryOutputBox) {
  for (const examples::WorkedExample& example : examples::kWorkedExamples) {
    SCOPED_TRACE(std::string(example.name));
    TopLevelWindow* window = open(example.window);
    ASSERT_NE(window, nullptr);
    for (const examples::BoxText& typed : example.typed) {
      type(window, typed.box, typed.text);
    }
    click(control(window, "按钮1"));
    for (const examples::BoxText& shown : example.shown) {
      EXPECT_EQ(box(window, std::string(shown.box))->text().toStdString(), shown.text) << shown.box;
    }
    EXPECT_TRUE(watchdog_.seen().empty());
    window->close();
  }
}

TEST_F(CalculatorClicksTest, AreaErrorIsOneBoxTitledWithItsOwnTitle) {
  for (WindowKey key : {WindowKey::CaoRuizhangWindow, WindowKey::LiFujunWindow}) {
    SCOPED_TRACE(std::string(windowKeyName(key)));
    TopLevelWindow* window = open(key);
    ASSERT_NE(window, nullptr);
    typeEach(window, {{"编辑框3", "1500"}, {"编辑框4", "300"}, {"编辑框9", "300"}});
    // In LiFujunWindow 编辑框5 is not among the enabled tab stops, so only the other window gets a
    // value there.
    if (key == WindowKey::CaoRuizhangWindow) typeEach(window, {{"编辑框5", "2"}});
    // The count before the click is the baseline, so messages already seen do not upset the check
    // for exactly one new box.
    const std::size_t seen = watchdog_.seen().size();
    // Has to come before the click, because the message box is raised and seen while the click is
    // being handled.
    watchdog_.expect();
    click(control(window, "按钮1"));
    // Fatal on a mismatch, since back() on an empty list would be undefined.
    ASSERT_EQ(watchdog_.seen().size(), seen + 1);
    const SeenMessageBox& message = watchdog_.seen().back();
    EXPECT_EQ(message.title, kAreaErrorTitle);
    EXPECT_EQ(message.text, kAreaError);
    EXPECT_EQ(message.owner, windowKeyName(key));
    // The refused calculation leaves 编辑框8 empty and the typed 300 in 编辑框9 untouched.
    EXPECT_EQ(box(window, "编辑框8")->text(), "");
    EXPECT_EQ(box(window, "编辑框9")->text(), "300");
    window->close();
  }
}

}  // namespace
}  // namespace orvandel::testing
