// SPDX-License-Identifier: MIT
// The behaviours every binding keeps, each written once against the driver
// of conformance_driver.h: focus, message boxes, modality, keys, reopening,
// the not-loaded policy, placement and scale, colours, and the worked
// examples typed with keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <span>

#include "tests/support/worked_examples.h"
#include "tests/ui/conformance/conformance_driver.h"
#include "ui/binding/window_rules.h"
#include "ui/calculators/calculator_rows.h"
#include "ui/model/tab_order.h"
#include "ui/model/window_definition.h"
#include "ui/shell/main_window.h"

namespace orvandel::conformance {
namespace {

// Every calculator of the rows, each worked through with its first worked
// example (tests/ui/calculators names a calculator that has none).
struct Calculator {
  // Also used to look up the row, its worked example and its window definition, so it must be a
  // key those tables know.
  WindowKey key;
  std::string_view command;  // its entry in the main window's menu
  // firstExampleOf gives null for a calculator without an example, and the result is dereferenced
  // here, so call this only for a calculator that has one.
  const examples::WorkedExample& example() const { return *examples::firstExampleOf(key); }
};

// Built on the first call in the order of kCalculatorRows and kept until the program ends, so
// references to its elements, such as the one daubuisson() returns, stay valid.
const std::vector<Calculator>& calculators() {
  static const std::vector<Calculator> all = [] {
    std::vector<Calculator> rows;
    for (const CalculatorRow& row : kCalculatorRows) rows.push_back({row.key, row.menuCommand});
    return rows;
  }();
  return all;
}

// The result of the search is dereferenced without a look at end(), so kCalculatorRows must keep a
// row for this window.
const Calculator& daubuisson() {
  return *std::find_if(calculators().begin(), calculators().end(),
                       [](const Calculator& c) { return c.key == WindowKey::DaubuissonWindow; });
}

// Every window the main menu opens, with the command that opens it.
const std::span<const shell::MainMenuEntry> kMenuWindows = shell::mainMenuEntries();

// A window without a tab stop gives the empty string, which is also what Driver::focusedControl
// answers when nothing has the focus, so the two can be compared for either sort of window.
std::string firstStopOf(WindowKey key) {
  const ControlDefinition* first = firstFocus(windowDefinition(key));
  return first != nullptr ? std::string(first->name) : std::string();
}

// Every control's text, in definition order.
std::vector<std::string> allTexts(Driver& d, WindowKey key) {
  std::vector<std::string> texts;
  for (const ControlDefinition& control : windowDefinition(key).controls) {
    // The name goes in front of the text so that a failed comparison of two lists shows which
    // control changed.
    texts.push_back(std::string(control.name) + "=" + d.controlText(key, control.name));
  }
  return texts;
}

// Esc goes to whatever has the keyboard, not to `key`, which serves only the check. The window
// must therefore be the active one, with no message box in front of it.
void closeWithEsc(Driver& d, WindowKey key) {
  d.press(Key::Escape);
  EXPECT_FALSE(d.isOpen(key)) << windowKeyName(key) << " closed by Esc";
}

// Types the worked example with keys alone: each box in tab order gets its
// text (typed over the selection that Tab leaves), then Space on 按钮1.
void typeExampleByKeys(Driver& d, const Calculator& calculator) {
  // Needs the focus on the first tab stop, as it is just after opening. It ends with the focus
  // still on the button, so one more Tab wraps round to the first box;
  // textsUnchangedByMessageBoxes builds on that.
  const WindowDefinition& definition = windowDefinition(calculator.key);
  for (const ControlDefinition* stop : tabOrder(definition)) {
    EXPECT_EQ(d.focusedControl(calculator.key), stop->name);
    if (stop->kind == ControlKind::Button) {
      d.press(Key::Space);
      return;
    }
    // A stop that the example does not name is passed by with Tab and keeps the text it has.
    for (const examples::BoxText& typed : calculator.example().typed) {
      if (typed.box == stop->name) d.typeText(typed.text);
    }
    d.press(Key::Tab);
  }
}

// Each window is closed again before the next is chosen, since the main window takes no input
// while one of them is open.
void focusOnOpening(Driver& d) {
  for (const shell::MainMenuEntry& window : kMenuWindows) {
    d.chooseMenuCommand(window.command);
    // A failed ASSERT leaves only this function, with windows possibly still open; closing them is
    // then up to the driver's `run`.
    ASSERT_TRUE(d.isOpen(window.key)) << windowKeyName(window.key);
    EXPECT_TRUE(d.isActive(window.key)) << windowKeyName(window.key);
    EXPECT_EQ(d.focusedControl(window.key), firstStopOf(window.key)) << windowKeyName(window.key);
    // Windows with no tab stop have no text to select, and the about window is held only to the
    // focus check above.
    if (!firstStopOf(window.key).empty() && window.key != WindowKey::AboutWindow) {
      EXPECT_TRUE(d.focusedTextSelected(window.key)) << windowKeyName(window.key);
    }
    closeWithEsc(d, window.key);
  }
  // The first keys typed reach the first box.
  d.chooseMenuCommand(daubuisson().command);
  // No Tab or click comes first: the text must land in the box that got the focus by opening
  // alone.
  d.typeText("0.07");
  EXPECT_EQ(d.controlText(WindowKey::DaubuissonWindow, "编辑框1"), "0.07");
  closeWithEsc(d, WindowKey::DaubuissonWindow);
}

void focusAfterMessageBox(Driver& d) {
  // Three Tabs lead from 编辑框1 over 编辑框2 and 编辑框3 to 按钮1. Only 编辑框2 is filled on the way, and 编辑框1
  // keeps its opening text, which later goes into the calculation.
  const WindowKey key = WindowKey::DaubuissonWindow;
  d.chooseMenuCommand(daubuisson().command);
  d.press(Key::Tab);
  d.typeText("2.5");
  d.press(Key::Tab);
  d.press(Key::Tab);
  ASSERT_EQ(d.focusedControl(key), "按钮1");
  d.press(Key::Space);  // 编辑框3 is empty: the warning
  const std::optional<ShownMessage> box = d.shownMessage();
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->title, "警告！！！");
  EXPECT_EQ(box->button, "确定");
  // The box must belong to the calculator, not to the main window, so that dismissing it hands
  // activation back to the calculator.
  EXPECT_EQ(box->owner, key);
  d.dismissMessage();
  EXPECT_FALSE(d.shownMessage().has_value());
  EXPECT_TRUE(d.isActive(key));
  // The focus returns to the control that had it before the box, not to the first tab stop. The
  // Shift+Tab below counts on this: one step back from 按钮1 is 编辑框3.
  EXPECT_EQ(d.focusedControl(key), "按钮1");
  // Keys work at once: back to the empty box, fill it, calculate.
  d.press(Key::Tab, {.shift = true});
  EXPECT_EQ(d.focusedControl(key), "编辑框3");
  d.typeText("2.0");
  d.press(Key::Tab);
  d.press(Key::Space);
  // The result of the opening text of 编辑框1 with 2.5 and 2.0 typed into the other two. It shows
  // that the earlier entry outlived the message box.
  EXPECT_EQ(d.controlText(key, "编辑框8"), "0.113");
  EXPECT_FALSE(d.shownMessage().has_value());
  closeWithEsc(d, key);
}

// Compares every control's text before and after a warning, twice for each calculator: once as
// opened, and once with results on show.
void textsUnchangedByMessageBoxes(Driver& d) {
  for (const Calculator& calculator : calculators()) {
    const WindowKey key = calculator.key;
    d.chooseMenuCommand(calculator.command);
    ASSERT_TRUE(d.isOpen(key));
    // At its initial texts, a required box is empty: the warning.
    std::vector<std::string> before = allTexts(d, key);
    // The click also moves the focus to 按钮1, which is checked after the box has gone and from
    // which the Tab below wraps to the first box.
    d.clickButton(key, "按钮1");
    ASSERT_TRUE(d.shownMessage().has_value()) << windowKeyName(key);
    d.dismissMessage();
    EXPECT_EQ(allTexts(d, key), before) << windowKeyName(key);
    EXPECT_EQ(d.focusedControl(key), "按钮1");
    d.press(Key::Tab);  // round to the first box
    // With its results shown: the first box emptied by keys, the warning
    // again, dismissed by Enter; the earlier results stay.
    typeExampleByKeys(d, calculator);
    // typeExampleByKeys left the focus on the button, so this Tab reaches the first box and
    // selects its text. That is why a single Backspace empties it, however long the text is.
    d.press(Key::Tab);
    const std::string first = d.focusedControl(key);
    d.press(Key::Backspace);
    // Taken after the Backspace, so the comparison below covers only what the message box does,
    // not the edit that provoked it.
    before = allTexts(d, key);
    EXPECT_EQ(d.controlText(key, first), "");
    // Backwards from the first box wraps to the last stop, the button, and Space presses it
    // without the mouse.
    d.press(Key::Tab, {.shift = true});
    d.press(Key::Space);
    ASSERT_TRUE(d.shownMessage().has_value()) << windowKeyName(key);
    d.press(Key::Enter);
    EXPECT_FALSE(d.shownMessage().has_value());
    EXPECT_EQ(allTexts(d, key), before) << windowKeyName(key);
    closeWithEsc(d, key);
  }
}

// Opening a window from the menu must disable the main window, and closing it must enable it
// again, for each entry of the menu.
void noInputToOthersWhileModal(Driver& d) {
  for (const shell::MainMenuEntry& window : kMenuWindows) {
    d.chooseMenuCommand(window.command);
    EXPECT_FALSE(d.isEnabled(WindowKey::MainWindow)) << windowKeyName(window.key);
    closeWithEsc(d, window.key);
    EXPECT_TRUE(d.isEnabled(WindowKey::MainWindow)) << windowKeyName(window.key);
  }
  // Asked once at the end, because the answer covers everything since `run` began, the moments of
  // opening and closing included.
  EXPECT_FALSE(d.othersTookInputOnceModalVisible());
}

// Esc closes a window only when pressed alone; with Shift, or Ctrl and Shift, the window must stay
// open.
void escOnlyWithoutModifiers(Driver& d) {
  const WindowKey key = WindowKey::DaubuissonWindow;
  d.chooseMenuCommand(daubuisson().command);
  d.press(Key::Escape, {.shift = true});
  EXPECT_TRUE(d.isOpen(key)) << "Shift+Esc";
  d.press(Key::Escape, {.shift = true, .control = true});
  EXPECT_TRUE(d.isOpen(key)) << "Ctrl+Shift+Esc";
  // Moves on from the first box, so that the plain Esc is also tried from a box other than the one
  // focused on opening.
  d.press(Key::Tab);
  d.press(Key::Escape);
  EXPECT_FALSE(d.isOpen(key)) << "Esc from an edit box";
  EXPECT_TRUE(d.isEnabled(WindowKey::MainWindow));
}

// While the calculator is open the main window is disabled, and a request to close it must change
// nothing. The same request to the calculator is obeyed and enables the main window again.
void closeOfDisabledWindowRefused(Driver& d) {
  d.chooseMenuCommand(daubuisson().command);
  d.requestClose(WindowKey::MainWindow);
  EXPECT_TRUE(d.isOpen(WindowKey::MainWindow));
  EXPECT_TRUE(d.isOpen(WindowKey::DaubuissonWindow));
  EXPECT_FALSE(d.isEnabled(WindowKey::MainWindow));
  d.requestClose(WindowKey::DaubuissonWindow);
  EXPECT_FALSE(d.isOpen(WindowKey::DaubuissonWindow));
  EXPECT_TRUE(d.isEnabled(WindowKey::MainWindow));
}

void tabWrapsBothWays(Driver& d) {
  for (const Calculator& calculator : calculators()) {
    d.chooseMenuCommand(calculator.command);
    const std::vector<const ControlDefinition*> order = tabOrder(windowDefinition(calculator.key));
    std::string walked;
    // Opening puts the focus on order[0], so after k Tabs it belongs on order[k % size]. With four
    // stops, k = 3 expects the last one and k = 4 expects index 0 again, the wrap forwards.
    for (std::size_t k = 1; k <= order.size(); ++k) {
      d.press(Key::Tab);
      walked += " " + d.focusedControl(calculator.key);
      EXPECT_EQ(d.focusedControl(calculator.key), order[k % order.size()]->name) << walked;
      // Selection is expected exactly on edit boxes; on a button the answer must be false.
      EXPECT_EQ(d.focusedTextSelected(calculator.key),
                order[k % order.size()]->kind == ControlKind::EditBox)
          << walked;
    }
    // The loop ended on the first stop, so this step back is the wrap to the last one.
    d.press(Key::Tab, {.shift = true});
    EXPECT_EQ(d.focusedControl(calculator.key), order.back()->name);
    d.press(Key::Tab, {.shift = true});
    // Needs at least two tab stops: size() is unsigned, and with a single stop the subtraction
    // would wrap to a huge index.
    EXPECT_EQ(d.focusedControl(calculator.key), order[order.size() - 2]->name);
    closeWithEsc(d, calculator.key);
  }
}

void reopenRestoresTheOpenWindow(Driver& d) {
  d.minimize(WindowKey::MainWindow);
  EXPECT_TRUE(d.isMinimized(WindowKey::MainWindow));
  // Opening a window that is already open succeeds by restoring and activating it; the count of
  // instances below shows that no second one was made.
  EXPECT_TRUE(d.callOpenWindow(WindowKey::MainWindow));
  EXPECT_FALSE(d.isMinimized(WindowKey::MainWindow));
  EXPECT_TRUE(d.isActive(WindowKey::MainWindow));
  EXPECT_EQ(d.instancesOf(WindowKey::MainWindow), 1);
}

void missingBoxAndClosedWindowAreFatal(Driver& d) {
  // Four readings must end in the same message: a closed window, an open window without such a
  // box, a box name that does not exist, and a label, which is no edit box. The fifth reads a box
  // that is there and must raise no error, which shows that the others fail for their own reasons.
  EXPECT_EQ(d.fatalErrorOfReading(WindowKey::DaubuissonWindow, "编辑框1"), "指定窗口尚未载入");
  EXPECT_EQ(d.fatalErrorOfReading(WindowKey::MainWindow, "编辑框1"), "指定窗口尚未载入");
  d.chooseMenuCommand(daubuisson().command);
  EXPECT_EQ(d.fatalErrorOfReading(WindowKey::DaubuissonWindow, "编辑框99"), "指定窗口尚未载入");
  EXPECT_EQ(d.fatalErrorOfReading(WindowKey::DaubuissonWindow, "标签1"), "指定窗口尚未载入");
  EXPECT_EQ(d.fatalErrorOfReading(WindowKey::DaubuissonWindow, "编辑框1"), "");
  closeWithEsc(d, WindowKey::DaubuissonWindow);
}

// The outer rectangles of the main window, the notes window and the
// D'Aubuisson window on the driver's screen.
void checkPlacements(Driver& d, const Setup& setup) {
  for (WindowKey key :
       {WindowKey::MainWindow, WindowKey::FormulaNotesWindow, WindowKey::DaubuissonWindow}) {
    // The main window is already open when the person starts, so it is only measured; the other
    // two are opened from the menu and closed again before the next.
    const bool menu = key != WindowKey::MainWindow;
    if (menu) {
      d.chooseMenuCommand(key == WindowKey::FormulaNotesWindow ? "公式说明" : daubuisson().command);
    }
    // The expected rectangle comes from the shared placement rule, applied to the same screen the
    // driver was set up with. A change to that rule therefore moves the expectation too; what is
    // tested is that the binding follows it.
    const Placement expected = placementOf(windowDefinition(key), setup.screen);
    const std::optional<OuterRect> shown = d.outerRect(key);
    ASSERT_TRUE(shown.has_value()) << windowKeyName(key);
    // The largest of the four deviations counts. With left off by 1 and the rest exact, `off` is
    // 1: a failure at tolerance 0, a pass at 1.
    const int off = std::max(
        {std::abs(shown->left - expected.left), std::abs(shown->top - expected.top),
         std::abs(shown->width - expected.width), std::abs(shown->height - expected.height)});
    EXPECT_LE(off, d.placementTolerance())
        << windowKeyName(key) << " at " << shown->left << ", " << shown->top << ", " << shown->width
        << " x " << shown->height << "; expected " << expected.left << ", " << expected.top << ", "
        << expected.width << " x " << expected.height;
    if (menu) closeWithEsc(d, key);
  }
}

void minimizedModalRestoredByClick(Driver& d) {
  const WindowKey key = WindowKey::DaubuissonWindow;
  d.chooseMenuCommand(daubuisson().command);
  d.minimize(key);
  EXPECT_TRUE(d.isMinimized(key));
  // The main window is disabled, so the click does not activate it but brings back the minimized
  // window that blocks it.
  d.clickWindow(WindowKey::MainWindow);
  EXPECT_FALSE(d.isMinimized(key));
  EXPECT_TRUE(d.isActive(key));
  // Restoring must not end the modal state: the main window stays disabled until the calculator
  // closes.
  EXPECT_FALSE(d.isEnabled(WindowKey::MainWindow));
  closeWithEsc(d, key);
}

void workedExamplesByKeys(Driver& d) {
  for (const Calculator& calculator : calculators()) {
    d.chooseMenuCommand(calculator.command);
    typeExampleByKeys(d, calculator);
    EXPECT_FALSE(d.shownMessage().has_value());
    // Compared as text, so the rounding and the number of decimals count as well as the value.
    for (const examples::BoxText& shown : calculator.example().shown) {
      EXPECT_EQ(d.controlText(calculator.key, shown.box), shown.text)
          << windowKeyName(calculator.key) << " " << shown.box;
    }
    closeWithEsc(d, calculator.key);
  }
}

void labelsReadableInTheScheme(Driver& d, const Setup& setup) {
  const WindowKey key = WindowKey::DaubuissonWindow;
  d.chooseMenuCommand(daubuisson().command);
  // The high-contrast scheme of the drivers: white text on a black face,
  // the boxes white on black as well.
  const ControlColours label =
      setup.highContrast ? ControlColours{0xFFFFFF, 0x000000} : ControlColours{0x000000, 0xD4D0C8};
  const ControlColours box =
      setup.highContrast ? ControlColours{0xFFFFFF, 0x000000} : ControlColours{0x000000, 0xFFFFFF};
  // In the usual scheme a label is held to its text colour and to a background that differs from
  // it; the exact background is compared only in high contrast. The edit box is held to both
  // colours in either scheme.
  EXPECT_EQ(d.coloursOf(key, "标签2").text, label.text);
  EXPECT_EQ(d.coloursOf(key, "标签2").background != label.text, true);
  if (setup.highContrast) {
    EXPECT_EQ(d.coloursOf(key, "标签2"), label);
  }
  EXPECT_EQ(d.coloursOf(key, "编辑框2"), box);
  closeWithEsc(d, key);
}

// One line of the table. `play` gets the setup too, because the expected placement and colours
// depend on it.
struct Row {
  const char* name;
  Setup setup;
  void (*play)(Driver&, const Setup&);
};

// Gives a behaviour that needs no setup the signature of Row::play. The function is a template
// argument, so each instance is an ordinary function whose address fits the plain pointer.
template <void (*Play)(Driver&)>
void plain(Driver& d, const Setup&) {
  Play(d);
}

// The default screen and colours. It stands before kRows because the rows copy it, and objects in
// one file are initialised in the order of their definitions.
const Setup kUsual{};
// The name of a row is also its test name and the text handed to platformLimit, so renaming one
// means looking through the drivers. GoogleTest wants these names unique and made of letters,
// digits and underscores.
const Row kRows[] = {
    {"FocusOnOpening", kUsual, plain<focusOnOpening>},
    {"FocusAfterMessageBox", kUsual, plain<focusAfterMessageBox>},
    {"TextsUnchangedByMessageBoxes", kUsual, plain<textsUnchangedByMessageBoxes>},
    {"NoInputToOthersWhileModal", kUsual, plain<noInputToOthersWhileModal>},
    {"EscOnlyWithoutModifiers", kUsual, plain<escOnlyWithoutModifiers>},
    {"CloseOfDisabledWindowRefused", kUsual, plain<closeOfDisabledWindowRefused>},
    {"TabWrapsBothWays", kUsual, plain<tabWrapsBothWays>},
    {"ReopenRestoresTheOpenWindow", kUsual, plain<reopenRestoresTheOpenWindow>},
    {"MissingBoxAndClosedWindowAreFatal", kUsual, plain<missingBoxAndClosedWindowAreFatal>},
    {"PlacementAt96Dpi", kUsual, checkPlacements},
    {"PlacementOnASmallScreen", {.screen = {1024, 768, 96}}, checkPlacements},
    {"PlacementAt120Dpi", {.screen = {1600, 1000, 120}}, checkPlacements},
    {"PlacementAt144DpiCappedToTheScreen", {.screen = {1920, 1080, 144}}, checkPlacements},
    {"MinimizedModalRestoredByClick", kUsual, plain<minimizedModalRestoredByClick>},
    {"WorkedExamplesByKeys", kUsual, plain<workedExamplesByKeys>},
    {"LabelsInTheUsualScheme", kUsual, labelsReadableInTheScheme},
    {"LabelsInHighContrast", {.highContrast = true}, labelsReadableInTheScheme},
};

// GoogleTest finds this by argument-dependent lookup; without it a failing row would be printed as
// raw bytes.
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class Conformance : public ::testing::TestWithParam<Row> {};

TEST_P(Conformance, Holds) {
  const Row& row = GetParam();
  // Each row gets a fresh driver, so no window or text carries over from one row to the next.
  const std::unique_ptr<Driver> probe = makeDriver(row.setup);
  // Asked before `run`, so a row the platform cannot meet is skipped without starting the program.
  if (const std::optional<std::string> limit = probe->platformLimit(row.name)) {
    GTEST_SKIP() << *limit;
  }
  // Capturing by reference is sound only because `run` returns after the person has finished.
  probe->run([&] { row.play(*probe, row.setup); });
}

// Makes one test for each row and names it after the row instead of by its index.
INSTANTIATE_TEST_SUITE_P(Table, Conformance, ::testing::ValuesIn(kRows),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace orvandel::conformance
