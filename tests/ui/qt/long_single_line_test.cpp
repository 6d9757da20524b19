// SPDX-License-Identifier: MIT
// A single-line box with a text of megabytes: it draws only what it shows
// (the time and memory that costs are measured by bench/long_input_bench),
// and everything else stays whole: the text the program reads, the cursor,
// the selection, copying, and the text an accessibility client reads.
#include <QAccessible>
#include <QClipboard>
#include <QImage>

#include "tests/ui/qt/qt_window_test.h"
#include "ui/qt/single_line_edit_box.h"

namespace orvandel::testing {
namespace {

// Every test starts from a box already filled through ui().writeText with about four million
// UTF-16 units, then drives it by keys, mouse or the accessibility interface. SetUp keeps the same
// text in text_, so results are compared with the source text and not with what the box says of
// itself. Positions and lengths are QString units throughout, so the emoji counts as two.
constexpr WindowKey kKey = WindowKey::LiFujunWindow;
constexpr const char* kBox = "编辑框3";

// Only whole pieces are appended: 4 units of "1500" plus 209715 pieces of 20 units make 4194304,
// where the loop stops. The tests rely on both ends, the leading "1500" and the closing emoji and
// space.
QString longText() {
  QString text = QStringLiteral("1500");
  const QString piece = QStringLiteral("，１２．５ｅ３ 水位 0.7e+ 😀 ");
  while (text.size() < (qsizetype{4} << 20)) text += piece;
  return text;
}

class LongSingleLineTest : public QtWindowTest {
 protected:
  void SetUp() override {
    QtWindowTest::SetUp();
    window_ = open(kKey);
    // A fatal failure in SetUp keeps the test body from running, so the tests use box_ without
    // checking it.
    ASSERT_NE(window_, nullptr);
    box_ = control<SingleLineEditBox>(window_, kBox);
    ASSERT_NE(box_, nullptr);
    text_ = longText();
    ui().writeText(kKey, kBox, toUtf8(text_));
    box_->setFocus();
  }

  void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(box_, static_cast<Qt::Key>(key), modifiers);
  }

  TopLevelWindow* window_ = nullptr;
  SingleLineEditBox* box_ = nullptr;
  QString text_;
};

TEST_F(LongSingleLineTest, TheProgramReadsTheWholeText) {
  EXPECT_TRUE(box_->drawsItself());
  EXPECT_EQ(ui().readText(kKey, kBox), toUtf8(text_));
}

TEST_F(LongSingleLineTest, ShowsTheStartOfTheTextWithTheCursorAtIt) {
  const QImage shown = box_->grab().toImage();
  // Dark pixels of the digits inside the white box.
  int dark = 0;
  // The three pixels left out at the edges keep the box's frame from counting as ink.
  for (int y = 3; y < shown.height() - 3; ++y) {
    for (int x = 3; x < shown.width() / 2; ++x) dark += qGray(shown.pixel(x, y)) < 96 ? 1 : 0;
  }
  EXPECT_GT(dark, 20);
  EXPECT_EQ(box_->cursorPosition(), 0);
}

TEST_F(LongSingleLineTest, SelectionCopyAndCursorCoverTheWholeText) {
  key(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(box_->selectedText().size(), text_.size());
  key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), text_);

  key(Qt::Key_End);
  EXPECT_EQ(box_->cursorPosition(), text_.size());
  QTest::keyClicks(box_, "9");
  EXPECT_EQ(box_->text(), text_ + "9");
  // Steps back over the typed 9, so the selection is anchored at the end of the original text.
  key(Qt::Key_Left);
  key(Qt::Key_Left, Qt::ShiftModifier);
  key(Qt::Key_Left, Qt::ShiftModifier);  // over the emoji's two halves as one
  EXPECT_EQ(box_->selectedText(), QStringLiteral("😀 "));
  // Extends from the same anchor, so the cut takes all of text_ and leaves only the 9.
  key(Qt::Key_Home, Qt::ShiftModifier);
  EXPECT_EQ(box_->selectionStart(), 0);
  key(Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(box_->text(), QStringLiteral("9"));
  EXPECT_FALSE(box_->drawsItself()) << "a short text again is Qt's to draw";
  EXPECT_EQ(QGuiApplication::clipboard()->text(), text_);
}

TEST_F(LongSingleLineTest, AClickPlacesTheCursorInThePartShown) {
  key(Qt::Key_Home);
  QTest::mouseClick(box_, Qt::LeftButton, Qt::NoModifier, QPoint(4, box_->height() / 2));
  // The click may fall on either side of the first digit's middle, so 0 and 1 are both right.
  EXPECT_LE(box_->cursorPosition(), 1);
  QTest::mouseClick(box_, Qt::LeftButton, Qt::NoModifier,
                    QPoint(box_->width() - 4, box_->height() / 2));
  EXPECT_GT(box_->cursorPosition(), 3);
  EXPECT_LT(box_->cursorPosition(), 200);
}

TEST_F(LongSingleLineTest, AnAccessibilityClientReadsTheWholeText) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box_);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::EditableText);
  EXPECT_EQ(accessible->text(QAccessible::Name), box_->accessibleName());
  EXPECT_EQ(accessible->text(QAccessible::Value), text_);
  QAccessibleTextInterface* text = accessible->textInterface();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->characterCount(), text_.size());
  EXPECT_EQ(text->text(0, 4), QStringLiteral("1500"));
  // The end offset is exclusive: 4 to 10 selects the six units that mid(4, 6) returns.
  text->setSelection(0, 4, 10);
  EXPECT_EQ(box_->selectedText(), text_.mid(4, 6));
  EXPECT_TRUE(accessible->state().editable);
}

}  // namespace
}  // namespace orvandel::testing
