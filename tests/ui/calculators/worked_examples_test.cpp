// SPDX-License-Identifier: MIT
// The shared worked examples themselves, through the in-memory window
// system: each types only into input boxes of its window, in reading order
// and in the order of Tab, names every output box, and gives the texts it
// says. The widget, driver, benchmark and screenshot readers rely on that.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/worked_examples.h"
#include "tests/ui/calculators/calculator_fixture.h"
#include "ui/calculators/calculators.h"
#include "ui/model/tab_order.h"
#include "ui/shell/window_catalog.h"

namespace orvandel::testing {
namespace {

using examples::BoxText;
using examples::kWorkedExamples;
using examples::WorkedExample;

const CalculatorBoxes* calculatorOf(WindowKey key) {
  for (const CalculatorBoxes& calculator : kCalculators) {
    if (calculator.key == key) return &calculator;
  }
  return nullptr;
}

std::vector<std::string_view> boxesOf(std::span<const BoxText> texts) {
  std::vector<std::string_view> boxes;
  for (const BoxText& text : texts) boxes.push_back(text.box);
  return boxes;
}

TEST(WorkedExamples, TypeIntoInputBoxesInReadingOrderAndNameEveryOutput) {
  for (const WorkedExample& example : kWorkedExamples) {
    SCOPED_TRACE(std::string(example.name));
    const CalculatorBoxes* calculator = calculatorOf(example.window);
    ASSERT_NE(calculator, nullptr) << "not a calculator window";
    // Reading order: the typed boxes appear among the inputs in their order.
    const std::vector<std::string_view> typed = boxesOf(example.typed);
    auto input = calculator->inputs.begin();
    for (std::string_view box : typed) {
      input = std::find(input, calculator->inputs.end(), box);
      ASSERT_NE(input, calculator->inputs.end()) << box << " out of order or no input box";
      ++input;
    }
    EXPECT_EQ(boxesOf(example.shown), std::vector<std::string_view>(calculator->outputs.begin(),
                                                                    calculator->outputs.end()));
  }
}

// A reader on the real keyboard types each text and presses Tab, from the
// box that has the focus when the window opens.
TEST(WorkedExamples, TypedBoxesAreTheFirstTabStops) {
  for (const WorkedExample& example : kWorkedExamples) {
    SCOPED_TRACE(std::string(example.name));
    const std::vector<const ControlDefinition*> stops = tabOrder(windowDefinition(example.window));
    ASSERT_GE(stops.size(), example.typed.size());
    for (std::size_t k = 0; k < example.typed.size(); ++k) {
      EXPECT_EQ(stops[k]->name, example.typed[k].box) << "tab stop " << k;
    }
  }
}

TEST(WorkedExamples, ClickShowsTheTextsOfEachExample) {
  for (const WorkedExample& example : kWorkedExamples) {
    SCOPED_TRACE(std::string(example.name));
    CalculatorWindow window(example.window);
    BoxTexts typed, shown;
    for (const BoxText& text : example.typed) typed[std::string(text.box)] = text.text;
    for (const BoxText& text : example.shown) shown[std::string(text.box)] = text.text;
    window.fill(typed);
    window.calculate();
    EXPECT_TRUE(window.messages().empty());
    EXPECT_EQ(window.texts(boxesOf(example.shown)), shown);
  }
}

TEST(WorkedExamples, EveryCalculatorHasOne) {
  for (const CalculatorBoxes& calculator : kCalculators) {
    SCOPED_TRACE(std::string(windowKeyName(calculator.key)));
    EXPECT_NE(examples::firstExampleOf(calculator.key), nullptr);
  }
}

}  // namespace
}  // namespace orvandel::testing
