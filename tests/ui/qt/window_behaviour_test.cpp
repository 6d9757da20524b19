// SPDX-License-Identifier: MIT
// The six operations and the keys through the real widgets: a click on 按钮1
// computes or shows its box, Esc closes, modal windows disable the others.
#include <QAccessible>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStyle>

#include "tests/ui/qt/icon_buttons_style.h"
#include "tests/ui/qt/qt_window_test.h"
#include "ui/calculators/calculator_rows.h"
#include "ui/calculators/calculator_boxes.h"
#include "ui/calculators/daubuisson_window.h"
#include "ui/model/tab_order.h"

namespace orvandel::testing {
namespace {

// Drives built windows with synthetic clicks and keys, then checks the widgets, the texts read
// through the binding and the message boxes the watchdog recorded. The fixture gives each test its
// own window system, so no window or text carries over. A message box is announced with
// watchdog_.expect before the action that raises it, and TearDown fails the test if one is still
// outstanding. Modal tests do their work in a session inside openModal's loop and close the window
// there. A closed window may be destroyed later, so tests that care hold it in a QPointer and
// wait.
constexpr WindowKey kDaubuisson = WindowKey::DaubuissonWindow;

class WindowBehaviourTest : public QtWindowTest {
 protected:
  // The window has to contain 编辑框8, because the found pointer is used directly.
  QString result(TopLevelWindow* window) { return control<QLineEdit>(window, "编辑框8")->text(); }
};

// Each row: the three inputs, then either the result or the box it shows.
struct ClickCase {
  const char* eta;
  const char* vm;
  const char* v;
  const char* result;  // null: a message box instead
  // Title and text are compared only in rows whose result is null; the other rows leave them
  // empty.
  std::string_view title;
  std::string_view text;
};

// All rows share one window, so each starts from what the row before left. Row two leaves 0.157 in
// the result box; row three, with 编辑框3 empty, must show a box and leave 0.157 standing.
TEST_F(WindowBehaviourTest, ClickOnCalculateWritesTheResultOrShowsExactlyOneBox) {
  const ClickCase cases[] = {
      {"0.05", "2.5", "2.0", "0.113", {}, {}},
      {"0.07", "2.5", "2", "0.157", {}, {}},
      {"0.05", "2.5", "", nullptr, kEmptyInputWarningTitle, kEmptyInputWarning},
      {"", "", "2", nullptr, kEmptyInputWarningTitle, kEmptyInputWarning},
      {"0.05", "2", "2", nullptr, daubuisson::kVelocityErrorTitle, daubuisson::kVelocityError},
  };
  TopLevelWindow* window = open(kDaubuisson);
  ASSERT_NE(window, nullptr);
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(std::string(c.eta) + " / " + c.vm + " / " + c.v);
    type(window, "编辑框1", c.eta);
    type(window, "编辑框2", c.vm);
    type(window, "编辑框3", c.v);
    // Read after the typing and before the click, so the comparison at the end covers the click
    // alone.
    const QString before = result(window);
    // The watchdog's list grows over all the rows, so a row is judged by the growth from this
    // size.
    const std::size_t seen = watchdog_.seen().size();
    // Has to come before the click: the box must already be recorded when click returns.
    if (c.result == nullptr) watchdog_.expect();
    click(control(window, "按钮1"));
    if (c.result != nullptr) {
      EXPECT_EQ(result(window), QString::fromUtf8(c.result));
      EXPECT_EQ(watchdog_.seen().size(), seen);
      continue;
    }
    // Stops here if no box came, since back() would then give an earlier row's box or have nothing
    // to give.
    ASSERT_EQ(watchdog_.seen().size(), seen + 1);
    const SeenMessageBox& box = watchdog_.seen().back();
    EXPECT_EQ(box.title, c.title);
    EXPECT_EQ(box.text, c.text);
    EXPECT_EQ(box.buttons, std::vector<std::string>{"确定"});
    EXPECT_FALSE(box.hasIcon);
    EXPECT_EQ(box.owner, "DaubuissonWindow");
    EXPECT_TRUE(box.modal);
    EXPECT_EQ(result(window), before) << "a failed check writes nothing";
  }
}

// The first call names an owner that is not open yet, so its box must have no owner, and its empty
// title becomes 信息：. The second call comes after the opening and keeps both the owner and the
// title it was given.
TEST_F(WindowBehaviourTest, ShowMessageOwnsTheBoxOnlyWhileTheOwnerIsOpenAndDefaultsItsTitle) {
  watchdog_.expect(2);
  ui().showMessage("甲", "", WindowKey::AboutWindow);
  open(WindowKey::AboutWindow);
  ui().showMessage("乙", "标题", WindowKey::AboutWindow);
  ASSERT_EQ(watchdog_.seen().size(), 2u);
  EXPECT_EQ(watchdog_.seen()[0].title, "信息：");
  EXPECT_EQ(watchdog_.seen()[0].owner, "");
  EXPECT_EQ(watchdog_.seen()[1].title, "标题");
  EXPECT_EQ(watchdog_.seen()[1].owner, "AboutWindow");
}

// Under a style that puts icons on dialog buttons, the OK button of a
// message box still shows its text alone. ORVANDEL_TEST_PNG_DIR keeps the
// box's picture for a look.
TEST_F(WindowBehaviourTest, TheOkButtonCarriesNoIconEvenWhereTheStyleGivesOne) {
  ScopedIconButtonsStyle iconStyle;
  // Proves that the style really asks for icons; otherwise the check for their absence below would
  // pass without testing anything.
  ASSERT_EQ(QApplication::style()->styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons), 1);
  open(kDaubuisson);
  watchdog_.expect();
  ui().showMessage(daubuisson::kVelocityError, daubuisson::kVelocityErrorTitle, kDaubuisson);
  ASSERT_EQ(watchdog_.seen().size(), 1u);
  const SeenMessageBox& box = watchdog_.seen().back();
  EXPECT_EQ(box.buttons, std::vector<std::string>{"确定"});
  EXPECT_FALSE(box.buttonsHaveIcons);
  // An unset variable reads as an empty string, so an ordinary run writes no picture.
  if (const QString dir = qEnvironmentVariable("ORVANDEL_TEST_PNG_DIR"); !dir.isEmpty()) {
    box.picture.save(dir + QStringLiteral("/message-box-under-an-icon-style.png"));
  }
}

// 编辑框1 keeps its initial 0.05, so typing 2.5 and 2.0 completes the inputs that give 0.113. A
// button pressed by Enter would therefore fill the result box, and an empty one shows that it was
// not pressed.
TEST_F(WindowBehaviourTest, EnterPressesNoButtonAndSpacePressesTheFocusedOne) {
  TopLevelWindow* window = open(kDaubuisson);
  type(window, "编辑框2", "2.5");
  type(window, "编辑框3", "2.0");
  auto* button = control<QPushButton>(window, "按钮1");
  // Qt has separate codes for the main Return key and the keypad's Enter; each is sent to the
  // button and to an edit box.
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    QTest::keyClick(button, key);
    QTest::keyClick(control(window, "编辑框3"), key);
  }
  // Must be checked before Space is sent, because Space fills the box.
  EXPECT_EQ(result(window), "");
  QTest::keyClick(button, Qt::Key_Space);
  EXPECT_EQ(result(window), "0.113");
}

TEST_F(WindowBehaviourTest, TabMovesAmongTheEnabledTabStopsOnly) {
  TopLevelWindow* window = open(kDaubuisson);
  // A widget has the keyboard focus only while its window is active, so the activation is awaited
  // before the focus is set.
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  QWidget* first = control(window, "编辑框1");
  first->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return first->hasFocus(); }));
  std::vector<std::string> order;
  // Four steps over three further stops: the fourth has to wrap from 按钮1 to 编辑框1. The disabled
  // 编辑框8 must not turn up.
  for (int step = 0; step < 4; ++step) {
    // The key goes to whichever widget has the focus now, so each step starts where the last one
    // ended.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    order.push_back(toUtf8(QApplication::focusWidget()->objectName()));
  }
  EXPECT_EQ(order, (std::vector<std::string>{"编辑框2", "编辑框3", "按钮1", "编辑框1"}));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "按钮1");
}

// The binding follows the window model's tab order: the first stop has the
// focus at opening, Tab goes forward and Shift+Tab back, both wrapping.
TEST_F(WindowBehaviourTest, FocusFollowsTheModelsTabOrder) {
  std::vector<WindowKey> keys;
  for (const CalculatorRow& calculator : kCalculatorRows) keys.push_back(calculator.key);
  keys.push_back(WindowKey::AboutWindow);
  for (WindowKey key : keys) {
    SCOPED_TRACE(windowKeyName(key));
    std::vector<std::string> expected;
    for (const ControlDefinition* stop : tabOrder(windowDefinition(key))) {
      expected.emplace_back(stop->name);
    }
    // Becomes null when the window is destroyed, which the wait at the end of the loop relies on.
    QPointer<TopLevelWindow> window = open(key);
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // The first entry is the focus that opening alone has set, before any key is sent.
    std::vector<std::string> forward{toUtf8(QApplication::focusWidget()->objectName())};
    for (std::size_t step = 0; step < expected.size(); ++step) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      forward.push_back(toUtf8(QApplication::focusWidget()->objectName()));
    }
    std::vector<std::string> wrapped = expected;
    // There must be at least one stop, as front() is where the last Tab returns to. Stops A, B, C
    // give the expected walk A, B, C, A.
    wrapped.push_back(expected.front());
    EXPECT_EQ(forward, wrapped);
    std::vector<std::string> back;
    for (std::size_t step = 0; step < expected.size(); ++step) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
      back.push_back(toUtf8(QApplication::focusWidget()->objectName()));
    }
    // The forward walk ended on the first stop, so going back from there gives C, B, A: the
    // reversed list without an extra entry.
    std::vector<std::string> backwards(expected.rbegin(), expected.rend());
    EXPECT_EQ(back, backwards);
    window->close();
    // The next window is opened only after this one is gone, so the two cannot compete for the
    // focus.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }));
  }
}

TEST_F(WindowBehaviourTest, EscClosesTheWindowFromAnyOfItsControls) {
  // Covers a single-line box, a button and the about window's multi-line box, three widget classes
  // that each handle keys in their own way.
  const std::pair<WindowKey, std::string_view> cases[] = {
      {kDaubuisson, "编辑框1"}, {kDaubuisson, "按钮1"}, {WindowKey::AboutWindow, "编辑框1"}};
  for (const auto& [key, focused] : cases) {
    QPointer<TopLevelWindow> window = open(key);
    QTest::keyClick(control(window, focused), Qt::Key_Escape);
    // The binding has to forget the window as soon as the key is handled, whereas its destruction
    // may take a turn of the event loop; hence a check at once here and a wait below.
    EXPECT_EQ(ui().window(key), nullptr) << focused;
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); })) << "not destroyed";
  }
}

TEST_F(WindowBehaviourTest, ReopeningStartsFromTheInitialTexts) {
  ASSERT_TRUE(openModal(kDaubuisson, [&](TopLevelWindow& window) {
    type(&window, "编辑框1", "0.1");
    type(&window, "编辑框2", "3");
    // The result box is disabled and takes no typing, so its text is set through the binding.
    ui().writeText(kDaubuisson, "编辑框8", "9.9");
    // Ends openModal's loop; a session that left the window open would be failed by the fixture's
    // guard after ten seconds.
    window.close();
  }));
  ASSERT_TRUE(openModal(kDaubuisson, [&](TopLevelWindow& window) {
    EXPECT_EQ(ui().readText(kDaubuisson, "编辑框1"), "0.05");
    EXPECT_EQ(ui().readText(kDaubuisson, "编辑框2"), "");
    EXPECT_EQ(ui().readText(kDaubuisson, "编辑框8"), "");
    window.close();
  }));
}

TEST_F(WindowBehaviourTest, WriteTextReachesADisabledBoxThatStaysOutOfReach) {
  TopLevelWindow* window = open(kDaubuisson);
  auto* box = control<QLineEdit>(window, "编辑框8");
  ui().writeText(kDaubuisson, "编辑框8", "1.#INF");
  EXPECT_EQ(box->text(), "1.#INF");
  EXPECT_EQ(ui().readText(kDaubuisson, "编辑框8"), "1.#INF");
  // A disabled widget takes neither focus nor key events, so only writeText can change the box.
  box->setFocus();
  EXPECT_FALSE(box->hasFocus());
  QTest::keyClicks(box, "7");
  EXPECT_EQ(box->text(), "1.#INF");
}

TEST_F(WindowBehaviourTest, LongTextsAreNotCut) {
  TopLevelWindow* window = open(kDaubuisson);
  // Longer than the 32767 characters at which a QLineEdit cuts its text by default.
  const std::string longText(40000, '7');
  ui().writeText(kDaubuisson, "编辑框1", longText);
  EXPECT_EQ(ui().readText(kDaubuisson, "编辑框1"), longText);
  // End puts the caret behind the last character, so the 8 is appended; a length of 40001 shows
  // that typing is not held back either.
  QTest::keyClick(control(window, "编辑框1"), Qt::Key_End);
  QTest::keyClicks(control(window, "编辑框1"), "8");
  EXPECT_EQ(ui().readText(kDaubuisson, "编辑框1").size(), longText.size() + 1);
}

TEST_F(WindowBehaviourTest, TheMultiLineBoxTakesEnterAsANewLineAndTabAsAFocusMove) {
  TopLevelWindow* window = open(WindowKey::AboutWindow);
  ui().writeText(WindowKey::AboutWindow, "编辑框1", "一\r\n二");
  EXPECT_EQ(ui().readText(WindowKey::AboutWindow, "编辑框1"), "一\r\n二");
  QWidget* box = control(window, "编辑框1");
  // Ctrl+End puts the caret after 二, so that Return opens the third line at the very end.
  QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_Return);
  // A Tab taken as text would leave a tab character before the 3. The 3 is sent straight to the
  // box, so it arrives wherever the focus has gone.
  QTest::keyClick(box, Qt::Key_Tab);
  QTest::keyClicks(box, "3");
  EXPECT_EQ(ui().readText(WindowKey::AboutWindow, "编辑框1"), "一\r\n二\r\n3");
}

TEST_F(WindowBehaviourTest, AModalWindowDisablesTheOthersAndRestoresTheirEarlierStates) {
  TopLevelWindow* main = open(WindowKey::MainWindow);
  // Set inside the nested sessions, where these states exist, and checked after both loops have
  // returned.
  bool sawDisabled = false;
  bool enabledBeforeDestroyed = false;
  bool mainStayedDisabled = false;
  // A modal window over a modal window: the main window, disabled before
  // the second opened, stays disabled when the second closes.
  ASSERT_TRUE(openModal(WindowKey::AboutWindow, [&](TopLevelWindow& about) {
    ASSERT_TRUE(openModal(kDaubuisson, [&](TopLevelWindow& window) {
      sawDisabled = !main->isEnabled() && !about.isEnabled() && window.isEnabled();
      // A modal window is announced as a dialog; the layout test expects the plain window role for
      // windows opened without the modal part.
      EXPECT_EQ(QAccessible::queryAccessibleInterface(&window)->role(), QAccessible::Dialog);
      // The windows below refuse every close request meanwhile.
      EXPECT_FALSE(main->close());
      EXPECT_FALSE(about.close());
      EXPECT_NE(ui().window(WindowKey::MainWindow), nullptr);
      // The slot runs while the window is being destroyed, when the about window must already be
      // enabled again. The flag also stays false if the destruction has not happened by the time
      // it is checked.
      QObject::connect(&window, &QObject::destroyed,
                       [&] { enabledBeforeDestroyed = about.isEnabled(); });
      window.close();
    }));
    // The inner window has closed and gives back only what it took: the about window is enabled,
    // while the main window is still blocked by it.
    mainStayedDisabled = !main->isEnabled() && about.isEnabled();
    about.close();
  }));
  EXPECT_TRUE(sawDisabled);
  EXPECT_TRUE(enabledBeforeDestroyed) << "re-enabled before the modal window is destroyed";
  EXPECT_TRUE(mainStayedDisabled);
  EXPECT_TRUE(main->isEnabled());
  EXPECT_EQ(ui().window(kDaubuisson), nullptr);
}

// Counts the activations a window receives.
class ActivationCounter final : public QObject {
 public:
  int count = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::WindowActivate) ++count;
    // False lets the event go on to the window, so counting does not change what the window does.
    return false;
  }
};

// Where the window manager lets a blocked window be activated, the modal
// window takes the activation back; the window manager learns it is modal.
TEST_F(WindowBehaviourTest, ActivatingABlockedWindowActivatesTheModalOne) {
  TopLevelWindow* main = open(WindowKey::MainWindow);
  main->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(main));
  ActivationCounter mainActivations;
  // Installed once the main window is already active, so that first activation is not counted.
  main->installEventFilter(&mainActivations);
  bool tookItBack = false;
  ASSERT_TRUE(openModal(kDaubuisson, [&](TopLevelWindow& window) {
    EXPECT_EQ(window.windowModality(), Qt::ApplicationModal);
    window.activateWindow();
    // The modal window has to be active first, so that activating the main window is a real
    // change.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    main->activateWindow();
    // Without this proof that the main window was activated, the next wait could succeed merely
    // because the modal window had never lost the activation.
    EXPECT_TRUE(QTest::qWaitFor([&] { return mainActivations.count > 0; }));
    tookItBack = QTest::qWaitFor([&] { return window.isActiveWindow(); });
    window.close();
  }));
  EXPECT_TRUE(tookItBack);
  EXPECT_EQ(main->windowModality(), Qt::NonModal);
}

TEST_F(WindowBehaviourTest, TheMenuOpensItsWindowModally) {
  TopLevelWindow* main = open(WindowKey::MainWindow);
  QAction* command = nullptr;
  // The command is found by its text under any title: moving it to another menu keeps the test
  // working, changing its text does not.
  for (QAction* title : main->menuBar()->actions()) {
    for (QAction* action : title->menu()->actions()) {
      if (action->text() == "道不松公式计算") command = action;
    }
  }
  ASSERT_NE(command, nullptr);
  bool opened = false;
  // Queued before the trigger, which does not return until the modal window closes. The timer
  // fires inside that loop, where the window exists and the main window is disabled.
  QTimer::singleShot(0, [&] {
    TopLevelWindow* window = ui().window(kDaubuisson);
    opened = window != nullptr && !main->isEnabled();
    if (window != nullptr) window->close();
  });
  command->trigger();
  EXPECT_TRUE(opened);
  EXPECT_TRUE(main->isEnabled());
}

// Both ways of opening report success for an open window and leave the pointer the same. A loop
// started by openModal would not end here, as nothing closes the window.
TEST_F(WindowBehaviourTest, OpeningAnOpenWindowCreatesNoSecondOne) {
  TopLevelWindow* window = open(kDaubuisson);
  EXPECT_TRUE(ui().openWindow(kDaubuisson));
  EXPECT_TRUE(ui().openModal(kDaubuisson));  // returns at once
  EXPECT_EQ(ui().window(kDaubuisson), window);
}

TEST_F(WindowBehaviourTest, RunEventLoopReturnsWhenTheLastWindowCloses) {
  open(WindowKey::MainWindow);
  open(WindowKey::AboutWindow);
  // Both timers are set before the loop blocks. The about window closes first and the main window
  // about 20 ms later, so the loop has to outlast the first close.
  QTimer::singleShot(0, [&] { ui().window(WindowKey::AboutWindow)->close(); });
  QTimer::singleShot(20, [&] { ui().window(WindowKey::MainWindow)->close(); });
  ui().runEventLoop();
  EXPECT_EQ(ui().window(WindowKey::MainWindow), nullptr);
}

TEST_F(WindowBehaviourTest, AWindowTheToolkitCannotBuildIsNotShown) {
  // Two controls of one name are what makes this window impossible to build. The data is static
  // because the lookup returns a reference to it from a lambda without captures.
  static const ControlDefinition kTwins[] = {editBox("编辑框1", 0, 0, 10, 10),
                                             editBox("编辑框1", 0, 20, 10, 10)};
  static const WindowDefinition kBroken{
      .key = WindowKey::AboutWindow, .title = "x", .width = 100, .height = 100, .controls = kTwins};
  // Replaces the system that SetUp made; only the about window gets the broken definition.
  makeSystem([](WindowKey key) -> const WindowDefinition& {
    return key == WindowKey::AboutWindow ? kBroken : windowDefinition(key);
  });
  const qsizetype before = QApplication::topLevelWidgets().size();
  // There is no window to close, so openModal has to return false by itself instead of waiting in
  // its loop.
  EXPECT_FALSE(ui().openModal(WindowKey::AboutWindow));
  EXPECT_FALSE(ui().openWindow(WindowKey::AboutWindow));
  // A failed build must not leave a half-made top-level widget behind.
  EXPECT_EQ(QApplication::topLevelWidgets().size(), before);
}

TEST_F(WindowBehaviourTest, QtsOwnTextsAreChinese) {
  TopLevelWindow* window = open(kDaubuisson);
  // The caller owns the menu that Qt creates here.
  std::unique_ptr<QMenu> menu(control<QLineEdit>(window, "编辑框1")->createStandardContextMenu());
  QStringList texts;
  for (QAction* action : menu->actions()) texts << action->text();
  // The word is supplied by Qt and not by a window definition. It is searched for as a part, since
  // Qt's menu texts can also hold a mnemonic and a shortcut.
  EXPECT_TRUE(texts.join(' ').contains(QStringLiteral("复制"))) << texts.join(' ').toStdString();
}

}  // namespace
}  // namespace orvandel::testing
