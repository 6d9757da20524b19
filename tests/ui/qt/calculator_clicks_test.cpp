// SPDX-License-Identifier: MIT
// The three calculators with derived quantities through their real widgets:
// typed inputs, a mouse click on 按钮1, and the texts the boxes then show.
#include <QLineEdit>

#include <map>
#include <string>

#include "tests/ui/qt/qt_window_test.h"
#include "ui/calculators/area_check.h"
#include "ui/calculators/calculators.h"

namespace orvandel::testing {
namespace {

using Texts = std::map<std::string, std::string>;

struct CalculatorClick {
  WindowKey window;
  Texts typed;
  Texts shown;  // every output box after the click
};

class CalculatorClicksTest : public QtWindowTest {
 protected:
  QLineEdit* box(TopLevelWindow* window, const std::string& name) {
    auto* edit = control<QLineEdit>(window, name);
    EXPECT_NE(edit, nullptr) << name;
    return edit;
  }
  void typeEach(TopLevelWindow* window, const Texts& texts) {
    for (const auto& [name, text] : texts) type(window, name, text);
  }
};

TEST_F(CalculatorClicksTest, ClickWritesEveryOutputBox) {
  const CalculatorClick clicks[] = {
      {WindowKey::HydraulicsWindow,
       {{"编辑框3", "100"}, {"编辑框4", "0.5"}, {"编辑框5", "2"}, {"编辑框6", "100"}},
       {{"编辑框8", "0.006"}, {"编辑框7", "9.81"}}},
      {WindowKey::CaoRuizhangWindow,
       {{"编辑框3", "1500"}, {"编辑框4", "300"}, {"编辑框5", "2"}, {"编辑框9", "450.12345"}},
       {{"编辑框1", "2.827"},
        {"编辑框2", "0.922"},
        {"编辑框6", "4.612"},
        {"编辑框7", "3.074"},
        {"编辑框8", "1.704"},
        {"编辑框9", "450.123"}}},
      {WindowKey::LiFujunWindow,
       {{"编辑框3", "1500"}, {"编辑框4", "300"}, {"编辑框9", "450"}},
       {{"编辑框1", "1.5"},
        {"编辑框2", "0.9"},
        {"编辑框6", "5"},
        {"编辑框7", "3.333"},
        {"编辑框8", "1.494"},
        {"编辑框9", "450"}}},
  };
  for (const CalculatorClick& c : clicks) {
    SCOPED_TRACE(std::string(windowKeyName(c.window)));
    for (const CalculatorBoxes& calculator : kCalculators) {
      if (calculator.key != c.window) continue;
      for (std::string_view name : calculator.outputs) {
        EXPECT_EQ(c.shown.count(std::string(name)), 1u) << name << " is an output box";
      }
    }
    TopLevelWindow* window = open(c.window);
    ASSERT_NE(window, nullptr);
    typeEach(window, c.typed);
    click(control(window, "按钮1"));
    for (const auto& [name, text] : c.shown) {
      EXPECT_EQ(box(window, name)->text().toStdString(), text) << name;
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
    if (key == WindowKey::CaoRuizhangWindow) typeEach(window, {{"编辑框5", "2"}});
    const std::size_t seen = watchdog_.seen().size();
    watchdog_.expect();
    click(control(window, "按钮1"));
    ASSERT_EQ(watchdog_.seen().size(), seen + 1);
    const SeenMessageBox& message = watchdog_.seen().back();
    EXPECT_EQ(message.title, kAreaErrorTitle);
    EXPECT_EQ(message.text, kAreaError);
    EXPECT_EQ(message.owner, windowKeyName(key));
    EXPECT_EQ(box(window, "编辑框8")->text(), "");
    EXPECT_EQ(box(window, "编辑框9")->text(), "300");
    window->close();
  }
}

}  // namespace
}  // namespace orvandel::testing
