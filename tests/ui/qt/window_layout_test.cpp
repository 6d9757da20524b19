// SPDX-License-Identifier: MIT
// Each built window against its definition: frame, size and place, menu,
// and every control's geometry, stacking, font, alignment, state and colours.
#include <climits>
#include <set>

#include <QAccessible>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

#include "tests/ui/qt/qt_window_test.h"
#include "ui/calculators/calculator_rows.h"
#include "ui/model/caption_pairing.h"
#include "ui/qt/classic_colours.h"
#include "ui/qt/multi_line_edit_box.h"
#include "ui/qt/picture_box.h"
#include "ui/shell/window_catalog.h"

namespace orvandel::testing {
namespace {

// Opens each window and compares the live widgets with the definition they were built from. The
// parameterised tests run once for each key in kAllWindowKeys, each time with a fresh window
// system, and hand the font and edit-box checks to free functions. ASSERT guards the pointers that
// later lines use; inside a helper it ends only that helper, and the calling test goes on. The
// caption tests at the end open no window and work on the definitions alone.
class WindowLayoutTest : public QtWindowTest, public ::testing::WithParamInterface<WindowKey> {};

// GoogleTest appends this to the test's name, so the keys need distinct names of letters, digits
// and underscores.
std::string keyName(const ::testing::TestParamInfo<WindowKey>& info) {
  return std::string(windowKeyName(info.param));
}

// Simplified Chinese faces only: a JP, KR or TC face would draw other glyph forms.
void expectSimplifiedChineseFace(const QFont& font, std::string_view control) {
  // QFontInfo tells which face was really chosen, which can differ from the family the font asks
  // for.
  const QString family = QFontInfo(font).family();
  // The space before the region mark keeps letters inside a longer word from matching. The last
  // family is the carried hand face, whose name has no such mark.
  EXPECT_TRUE(family.contains(QStringLiteral(" SC")) || family.contains(QStringLiteral(" CN")) ||
              family == QStringLiteral("Zhi Mang Xing"))
      << control << " uses " << family.toStdString();
}

TEST_P(WindowLayoutTest, OuterSizePlacementAndFrameFollowTheDefinition) {
  const WindowDefinition& definition = windowDefinition(GetParam());
  TopLevelWindow* window = open(GetParam());
  ASSERT_NE(window, nullptr);
  // Offscreen there is no frame: the widget is the whole outer size.
  EXPECT_EQ(window->frameGeometry().size(), QSize(definition.width, definition.height));
  EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "the frame must not be resizable";
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // Centred on the whole screen, not on the part that panels leave free, with integer division: a
  // window 301 wide on a screen 800 wide starts at 499 / 2 = 249.
  EXPECT_EQ(window->frameGeometry().topLeft(), QPoint((screen.width() - definition.width) / 2,
                                                      (screen.height() - definition.height) / 2));
  const Qt::WindowFlags flags = window->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(window->windowTitle(), toQString(definition.title));
  EXPECT_EQ(window->windowIcon().availableSizes().size(), 5);
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(window);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::Window);
  EXPECT_EQ(accessible->text(QAccessible::Name), toQString(definition.title));

  // The client area lies below the menu bar, inside the sunken edge if any,
  // and the frame (the offscreen platform draws a thin one) around it all.
  const int edge = definition.sunkenClientEdge ? 2 : 0;
  // A window without a menu bar counts as having one of height zero.
  const int menuHeight = window->menuBar() != nullptr ? window->menuBar()->height() : 0;
  // With an edge of 2 and a menu bar 20 high, the client area starts at (2, 22) and stops 2 short
  // of the right and bottom sides.
  EXPECT_EQ(window->clientArea()->geometry(),
            window->rect().adjusted(edge, menuHeight + edge, -edge, -edge));
  // Has to hold where the edge is 0 too, so there the frame alone must take width from the outer
  // size.
  EXPECT_LT(window->clientArea()->width(), definition.width);
}

TEST_P(WindowLayoutTest, MenuBarHoldsTheTitlesAndCommandsInOrder) {
  const WindowDefinition& definition = windowDefinition(GetParam());
  TopLevelWindow* window = open(GetParam());
  ASSERT_NE(window, nullptr);
  // A window without menu items must have no bar at all, not an empty one.
  if (definition.menu.empty()) {
    EXPECT_EQ(window->menuBar(), nullptr);
    return;
  }
  ASSERT_NE(window->menuBar(), nullptr);
  // Both menus are flattened into pairs of level and text, so one comparison covers order, nesting
  // and number. A title with two commands gives the levels 0, 1, 1. The walk goes no deeper than
  // commands, so a defined item of level 2 would make the lists differ.
  std::vector<std::pair<int, std::string>> built;
  for (QAction* title : window->menuBar()->actions()) {
    built.emplace_back(0, toUtf8(title->text()));
    for (QAction* command : title->menu()->actions()) {
      built.emplace_back(1, toUtf8(command->text()));
      EXPECT_TRUE(command->shortcut().isEmpty());
      EXPECT_FALSE(command->isCheckable());
    }
  }
  std::vector<std::pair<int, std::string>> defined;
  for (const MenuItemDefinition& item : definition.menu) {
    defined.emplace_back(item.level, std::string(item.text));
  }
  EXPECT_EQ(built, defined);
}

// The checks common to both kinds of box come first; the single-line branch then returns, and what
// follows is for the multi-line box. The control must belong to the given definition, because its
// caption is looked up there.
void expectEditBox(const WindowDefinition& definition, const ControlDefinition& c,
                   QWidget* widget) {
  // A pixelHeight that is not above zero stands for the 12-pixel size.
  EXPECT_EQ(QFontInfo(widget->font()).pixelSize(),
            c.font.pixelHeight > 0 ? c.font.pixelHeight : 12);
  expectSimplifiedChineseFace(widget->font(), c.name);
  // The disabled group is checked as well, since a disabled box keeps its own background and shows
  // its state by the text colour alone.
  for (auto group : {QPalette::Active, QPalette::Disabled}) {
    EXPECT_EQ(widget->palette().color(group, QPalette::Base), toQColor(c.background));
  }
  EXPECT_EQ(widget->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::black));
  EXPECT_NE(widget->palette().color(QPalette::Disabled, QPalette::Text), QColor(Qt::black));
  // Only the Tab bit matters here. Disabled boxes have it too; it is their state that keeps them
  // out of the tab order.
  EXPECT_NE(widget->focusPolicy() & Qt::TabFocus, 0);
  const ControlDefinition* caption = captionLabelOf(definition, c);
  // What a screen reader announces for the box.
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  ASSERT_NE(accessible, nullptr);
  // A box without a caption is announced by the title of its window.
  EXPECT_EQ(accessible->text(QAccessible::Name),
            toQString(caption != nullptr ? caption->text : definition.title));
  // Any alignment other than Centre is expected to be left.
  const Qt::Alignment horizontal =
      c.alignment == TextAlignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft;
  if (auto* line = qobject_cast<QLineEdit*>(widget)) {
    EXPECT_FALSE(c.multiLine);
    EXPECT_EQ(line->text(), toQString(c.text));
    // The mask drops the vertical bits, so only the horizontal alignment is compared.
    EXPECT_EQ(line->alignment() & Qt::AlignHorizontal_Mask, horizontal);
    EXPECT_EQ(line->isReadOnly(), c.readOnly);
    // A QLineEdit has a lower limit by default, so this shows that the limit was raised and long
    // texts fit.
    EXPECT_EQ(line->maxLength(), INT_MAX);
    return;
  }
  auto* text = dynamic_cast<MultiLineEditBox*>(widget);
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(c.multiLine);
  // Definitions break lines with \r\n and the widget gives back \n alone, so 一\r\n二 is compared as
  // 一\n二.
  EXPECT_EQ(text->plainText(), toQString(c.text).replace(QStringLiteral("\r\n"), "\n"));
  EXPECT_EQ(text->isReadOnly(), c.readOnly);
  EXPECT_EQ(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(text->alignment() & Qt::AlignHorizontal_Mask, horizontal);
}

TEST_P(WindowLayoutTest, ControlsMatchTheirDefinitions) {
  const WindowDefinition& definition = windowDefinition(GetParam());
  TopLevelWindow* window = open(GetParam());
  ASSERT_NE(window, nullptr);
  const QObjectList& stack = window->clientArea()->children();  // bottom to top
  // Starts one above the highest index, so the first control passes wherever it is. Three controls
  // at indexes 2, 1 and 0 pass; any step upwards fails.
  qsizetype above = stack.size();
  for (const ControlDefinition& c : definition.controls) {
    SCOPED_TRACE(std::string(c.name));
    QWidget* widget = control(window, c.name);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->geometry(), QRect(c.left, c.top, c.width, c.height));
    EXPECT_EQ(widget->isEnabled(), c.enabled);
    EXPECT_TRUE(widget->isVisible());
    // The first control lies on top: each one is below the one before it.
    const qsizetype index = stack.indexOf(widget);
    EXPECT_LT(index, above);
    above = index;

    // There is no default, so a new kind without a case would get only the common checks above.
    switch (c.kind) {
      case ControlKind::EditBox: expectEditBox(definition, c, widget); break;
      case ControlKind::Label: {
        auto* label = qobject_cast<QLabel*>(widget);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), toQString(c.text));
        EXPECT_FALSE(label->wordWrap());
        EXPECT_EQ(label->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
        // Labels have no fallback size as edit boxes do, so their definitions must give one.
        EXPECT_EQ(QFontInfo(label->font()).pixelSize(), c.font.pixelHeight);
        expectSimplifiedChineseFace(label->font(), c.name);
        // A label paints a ground of its own and would hide a box it overlaps, which is why the
        // stacking order checked above matters.
        EXPECT_TRUE(label->autoFillBackground());
        EXPECT_EQ(label->palette().color(QPalette::Window), kFaceColour);
        EXPECT_EQ(label->palette().color(QPalette::Active, QPalette::WindowText),
                  QColor(Qt::black));
        EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
        break;
      }
      case ControlKind::Button: {
        auto* button = qobject_cast<QPushButton*>(widget);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), toQString(c.text));
        // With neither property set, Enter presses no button in the window; Space still presses
        // the focused one.
        EXPECT_FALSE(button->autoDefault());
        EXPECT_FALSE(button->isDefault());
        expectSimplifiedChineseFace(button->font(), c.name);
        break;
      }
      case ControlKind::PictureBox: {
        auto* box = dynamic_cast<PictureBox*>(widget);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->hasPicture());
        // Checked separately, because two empty descriptions would pass the comparison below.
        EXPECT_FALSE(box->accessibleDescription().isEmpty());
        // The definition of a picture box must point to a picture, as the pointer is used
        // directly.
        EXPECT_EQ(box->accessibleDescription(), toQString(c.picture->description));
        break;
      }
    }
  }
}

// A key added to kAllWindowKeys is covered without any change here.
INSTANTIATE_TEST_SUITE_P(AllWindows, WindowLayoutTest, ::testing::ValuesIn(kAllWindowKeys),
                         keyName);

// Which caption names each box of the D'Aubuisson window, the result included.
TEST(CaptionPairingTest, EachBoxOfTheDaubuissonWindowGetsTheCaptionOnItsRow) {
  const WindowDefinition& window = windowDefinition(WindowKey::DaubuissonWindow);
  const std::pair<std::string_view, std::string_view> rows[] = {
      {"编辑框1", "标签2"}, {"编辑框2", "标签3"}, {"编辑框3", "标签4"}, {"编辑框8", "标签7"}};
  for (const auto& [box, caption] : rows) {
    // Each box named in the rows has to exist in the window, since the result of findControl is
    // dereferenced at once.
    const ControlDefinition* label = captionLabelOf(window, *findControl(window, box));
    ASSERT_NE(label, nullptr) << box;
    EXPECT_EQ(label->name, caption) << box;
  }
}

TEST(CaptionPairingTest, NoCaptionNamesTwoBoxesOfACalculator) {
  for (const CalculatorRow& calculator : kCalculatorRows) {
    const WindowKey key = calculator.key;
    const WindowDefinition& window = windowDefinition(key);
    // Made anew for each calculator, because a caption has to be unique only within its own
    // window.
    std::set<std::string_view> captions;
    for (const ControlDefinition& c : window.controls) {
      if (c.kind != ControlKind::EditBox) continue;
      const ControlDefinition* label = captionLabelOf(window, c);
      // A box without a caption ends the whole test, the remaining calculators included.
      ASSERT_NE(label, nullptr) << windowKeyName(key) << " " << c.name;
      // insert reports false for a name already in the set, so the second box that shares a
      // caption is the one that fails.
      EXPECT_TRUE(captions.insert(label->name).second)
          << windowKeyName(key) << ": " << label->name << " names two boxes";
    }
  }
}

}  // namespace
}  // namespace orvandel::testing
