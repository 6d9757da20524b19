// SPDX-License-Identifier: MIT
// The boxes each calculator declares against its window's definition: what
// a binding or another program reads from the declarations must be true of
// the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "ui/calculators/calculators.h"
#include "ui/model/window_definition.h"
#include "ui/shell/main_window.h"

namespace orvandel::testing {
namespace {

// Holds the input and output boxes declared in kCalculators against the controls of the real
// window definitions. Each declared name is looked up in its window and must be an edit box listed
// once, and its enabled and read-only flags must fit its role. isInput settles the overlap, since
// a box may be both read and written. The last test ties the order of kCalculators to the main
// menu.
bool isInput(const CalculatorBoxes& calculator, std::string_view box) {
  return std::find(calculator.inputs.begin(), calculator.inputs.end(), box) !=
         calculator.inputs.end();
}

TEST(CalculatorBoxes, InputsAreBoxesAPersonFillsOrThatHoldTheirOwnText) {
  for (const CalculatorBoxes& calculator : kCalculators) {
    SCOPED_TRACE(std::string(windowKeyName(calculator.key)));
    const WindowDefinition& window = windowDefinition(calculator.key);
    std::set<std::string_view> seen;
    for (std::string_view box : calculator.inputs) {
      EXPECT_TRUE(seen.insert(box).second) << box << " is read twice";
      const ControlDefinition* control = findControl(window, box);
      // Ends the whole test on an unknown name, since the checks below dereference the control.
      ASSERT_NE(control, nullptr) << box;
      EXPECT_EQ(control->kind, ControlKind::EditBox) << box;
      EXPECT_TRUE(control->enabled) << box;
      if (control->readOnly) {
        EXPECT_FALSE(control->text.empty()) << box << " can never be filled";
      }
    }
  }
}

TEST(CalculatorBoxes, OutputsAreBoxesOnlyTheClickWritesUnlessTheyAreInputs) {
  for (const CalculatorBoxes& calculator : kCalculators) {
    SCOPED_TRACE(std::string(windowKeyName(calculator.key)));
    const WindowDefinition& window = windowDefinition(calculator.key);
    std::set<std::string_view> seen;
    for (std::string_view box : calculator.outputs) {
      EXPECT_TRUE(seen.insert(box).second) << box << " is written twice";
      const ControlDefinition* control = findControl(window, box);
      ASSERT_NE(control, nullptr) << box;
      EXPECT_EQ(control->kind, ControlKind::EditBox) << box;
      // A box that is also an input must stay enabled for typing, as 编辑框9 is in cao_ruizhang; a
      // pure output must be disabled.
      EXPECT_EQ(control->enabled, isInput(calculator, box)) << box;
    }
  }
}

TEST(CalculatorBoxes, OneForEachCalculatorOfTheMenuInItsOrder) {
  const auto menu = shell::mainMenuEntries();
  // Keeps menu[k] in range. The menu may go on after the calculators, so only its leading entries
  // are compared.
  ASSERT_GE(menu.size(), std::size(kCalculators));
  for (std::size_t k = 0; k < std::size(kCalculators); ++k) {
    EXPECT_EQ(kCalculators[k].key, menu[k].key) << windowKeyName(menu[k].key);
  }
}

}  // namespace
}  // namespace orvandel::testing
