// SPDX-License-Identifier: MIT
// The multi-line box lays its lines at one pitch, whatever face shows them:
// the read-me text fits the window in the carried face and in every face
// that stands in for it. It wraps as Qt's own text layout does, lays out
// only what it shows, so texts of every shape go in at once, and its caret,
// selection, clipboard, Undo and context menu work as in Qt's text boxes.
#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QMenu>
#include <QTextLayout>

#include "qt_window_test.h"
#include "ui/qt/fixed_pitch_layout.h"
#include "ui/qt/font_faces.h"
#include "ui/qt/multi_line_edit_box.h"

namespace orvandel::testing {
namespace {

// What stays of the 250-pixel window below a desktop's title bar and frame
// (Windows, GNOME, KDE and openbox take 20 to 40 pixels).
constexpr int kVisibleHeight = 250 - 40;
constexpr int kCharacterHeight = 16;

class MultiLineEditBoxTest : public QtWindowTest {
 protected:
  MultiLineEditBox* readMeBox() {
    TopLevelWindow* window = open(WindowKey::AboutWindow);
    return window != nullptr ? control<MultiLineEditBox>(window, "编辑框1") : nullptr;
  }

  // The bottom of the last line of text in view, in the box's coordinates.
  static int textBottom(MultiLineEditBox& box) {
    const std::vector<int> rows = box.baselinesInView();
    if (rows.size() < 2) return 0;
    const int pitch = rows[1] - rows[0];
    // The rows start at the one-pixel margin; the last ends a pitch below its top.
    return box.viewport()->geometry().top() + 1 + static_cast<int>(rows.size()) * pitch;
  }

  // The lowest row of the box that holds ink of the text (the frame aside).
  static int lowestInkRow(MultiLineEditBox& box) {
    const QImage image = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect inside = box.viewport()->geometry();
    for (int y = inside.bottom(); y >= inside.top(); --y) {
      for (int x = inside.left(); x <= inside.right(); ++x) {
        if (qGray(image.pixel(x, y)) < 128) return y;
      }
    }
    return -1;
  }

  // The visual lines of the whole text, from the top, as the box breaks them.
  static QStringList shownLines(MultiLineEditBox& box) {
    QStringList lines;
    qsizetype position = 0;
    while (true) {
      qsizetype start = 0;
      const QString line = box.lineTextAt(position, &start);
      lines << line;
      position = start + line.size();
      if (position >= box.plainText().size()) break;
      if (box.plainText().at(position) == QLatin1Char('\n')) ++position;
    }
    return lines;
  }

  static void settle(MultiLineEditBox& box) {
    box.viewport()->repaint();
    QCoreApplication::processEvents();
  }
};

TEST_F(MultiLineEditBoxTest, ReadMeTextFitsByItsPitchInEveryFace) {
  MultiLineEditBox* box = readMeBox();
  ASSERT_NE(box, nullptr);
  const QString rendered = qEnvironmentVariable("ORVANDEL_RENDER_DIR");
  int firstPitch = 0;
  int shown = 0;
  for (const QString& face : preferredFaces(FontFace::RunningHand)) {
    QFont font(face);
    font.setPixelSize(kCharacterHeight);
    if (QFontInfo(font).family().compare(face, Qt::CaseInsensitive) != 0)
      continue;  // not installed
    SCOPED_TRACE(face.toStdString());
    ++shown;
    box->setFont(font);
    QCoreApplication::processEvents();
    EXPECT_EQ(QFontInfo(box->font()).pixelSize(), kCharacterHeight);
    const std::vector<int> rows = box->baselinesInView();
    // Ten lines; the fourth wraps at the box's width in the wider faces.
    ASSERT_GE(rows.size(), 10u);
    ASSERT_LE(rows.size(), 11u);
    const int pitch = rows[1] - rows[0];
    if (firstPitch == 0) firstPitch = pitch;
    EXPECT_EQ(pitch, firstPitch) << "the pitch follows the face";
    EXPECT_GT(pitch, kCharacterHeight);
    for (std::size_t i = 2; i < rows.size(); ++i) EXPECT_EQ(rows[i] - rows[i - 1], pitch);
    EXPECT_LE(textBottom(*box), kVisibleHeight);
    EXPECT_LE(lowestInkRow(*box), kVisibleHeight - 1);
    if (!rendered.isEmpty()) {
      QString name = face;
      box->window()->grab().save(rendered + "/about-" + name.replace(' ', '-') + ".png");
    }
  }
  EXPECT_GE(shown, 2) << "the carried face and at least one installed face";
}

TEST_F(MultiLineEditBoxTest, TypedAndPastedLinesKeepThePitch) {
  MultiLineEditBox* box = readMeBox();
  ASSERT_NE(box, nullptr);
  box->setBoxText(QStringLiteral("一"));
  box->setFocus();
  QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_Return);
  QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QStringLiteral("二"), Qt::NoModifier);
  QGuiApplication::clipboard()->setText(QStringLiteral("三\r\n四"));
  QTest::keyClick(box, Qt::Key_Return);
  box->paste();
  EXPECT_EQ(box->boxText(), QStringLiteral("一\r\n二\r\n三\r\n四"));
  const std::vector<int> rows = box->baselinesInView();
  ASSERT_EQ(rows.size(), 4u);
  const int pitch = rows[1] - rows[0];
  EXPECT_GT(pitch, kCharacterHeight);
  for (std::size_t i = 2; i < rows.size(); ++i) EXPECT_EQ(rows[i] - rows[i - 1], pitch);
  // Undo takes back what was typed, never the pitch of the text set.
  while (box->canUndo()) box->undo();
  EXPECT_EQ(box->boxText(), QStringLiteral("一"));
  QTest::keyClick(box, Qt::Key_Return);
  QTest::keyClick(box, Qt::Key_A);
  const std::vector<int> again = box->baselinesInView();
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again[1] - again[0], pitch);
}

TEST_F(MultiLineEditBoxTest, TheLineBeingTypedStaysWholeInView) {
  MultiLineEditBox* box = readMeBox();
  ASSERT_NE(box, nullptr);
  box->setFocus();
  QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
  const QString longLine = QString(60, QChar(0x4E00));
  for (int i = 0; i < 12; ++i) {
    QTest::keyClick(box, Qt::Key_Return);
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown,
                        i % 3 == 2 ? longLine : QStringLiteral("end"), Qt::NoModifier);
    QCoreApplication::processEvents();
    const QRect cursor = box->cursorRect();
    const QRect inside = box->viewport()->rect();
    SCOPED_TRACE(i);
    ASSERT_FALSE(cursor.isNull());
    EXPECT_GE(cursor.top(), inside.top());
    EXPECT_LE(cursor.bottom(), inside.bottom());
  }
}

// Paragraphs up to a section's length break exactly where Qt's own text
// layout breaks them at the box's width.
TEST_F(MultiLineEditBoxTest, WrapsAsQtsTextLayoutDoes) {
  MultiLineEditBox* box = readMeBox();
  ASSERT_NE(box, nullptr);
  const QString paragraphs[] = {
      QStringLiteral("3、由于个人能力有限，在使用过程中请多提宝贵意见。") +
          QStringLiteral("说明：本软件主要用于桥梁壅水计算，根据应用情况推荐李付军公式计算。"),
      QStringLiteral("Words of the box wrap at its width, one after another, as any text does. ")
          .repeated(3),
      QString(300, QLatin1Char('x')),
      QStringLiteral("说明 word ").repeated(40),
  };
  for (const QString& paragraph : paragraphs) {
    SCOPED_TRACE(paragraph.left(20).toStdString());
    box->setBoxText(paragraph);
    settle(*box);
    QTextLayout qt(paragraph, box->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    qt.setTextOption(option);
    QStringList expected;
    qt.beginLayout();
    for (QTextLine line = qt.createLine(); line.isValid(); line = qt.createLine()) {
      line.setLineWidth(box->viewport()->width() - 2);
      expected << paragraph.mid(line.textStart(), line.textLength());
    }
    qt.endLayout();
    EXPECT_GT(expected.size(), 1);
    EXPECT_EQ(shownLines(*box), expected);
  }
}

struct Shape {
  const char* name;
  QString (*text)(qsizetype characters);
};

QString repeatedTo(const QString& piece, qsizetype characters) {
  return piece.repeated(characters / piece.size() + 1).left(characters);
}

// The shapes that froze a box that laid out whole paragraphs.
const Shape kShapes[] = {
    {"one paragraph", [](qsizetype n) { return repeatedTo(QStringLiteral("说明 word "), n); }},
    {"one word without a break opportunity",
     [](qsizetype n) { return repeatedTo(QStringLiteral("abcdefghijklmnopqrstuvwxyz"), n); }},
    {"combining accents",
     [](qsizetype n) { return repeatedTo(QStringLiteral("e") + QString(5000, QChar(0x0301)), n); }},
    {"8-character lines", [](qsizetype n) { return repeatedTo(QStringLiteral("1234567\n"), n); }},
};

// A mebibyte of each shape pasted, typed after, scrolled through by the
// caret, selected, copied, undone and redone: each step lays out at most
// the sections of a view or two, never the whole paragraph (a box that laid
// out whole paragraphs took minutes for the first two shapes here).
TEST_F(MultiLineEditBoxTest, LaysOutOnlyWhatItShowsOfALongText) {
  MultiLineEditBox* box = readMeBox();
  ASSERT_NE(box, nullptr);
  box->setFocus();
  constexpr qsizetype kLength = qsizetype{1} << 20;
  // Two views of sections, each section as long as its length and the
  // longest letter with its marks here.
  constexpr qsizetype kStepBound = 32 * (FixedPitchLayout::kSectionLength + 5001);
  static_assert(kStepBound < kLength / 2);
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    const QString text = shape.text(kLength);
    box->setBoxText(QString());
    settle(*box);
    const auto step = [&](const char* what, auto action) {
      SCOPED_TRACE(what);
      const qsizetype before = box->laidOutCharacters();
      action();
      settle(*box);
      EXPECT_LE(box->laidOutCharacters() - before, kStepBound);
    };
    QGuiApplication::clipboard()->setText(text);
    step("paste", [&] { QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier); });
    ASSERT_EQ(box->plainText(), text);
    EXPECT_EQ(box->cursorPosition(), kLength);
    EXPECT_TRUE(box->viewport()->rect().contains(box->cursorRect().center()));
    if (const QString rendered = qEnvironmentVariable("ORVANDEL_RENDER_DIR"); !rendered.isEmpty()) {
      box->window()->grab().save(rendered + "/about-pasted-" +
                                 QString::fromLatin1(shape.name).replace(' ', '-') + ".png");
    }
    step("typing", [&] { QTest::keyClicks(box, "z"); });
    step("to the start", [&] { QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier); });
    for (int i = 0; i < 3; ++i) {
      step("a page down", [&] { QTest::keyClick(box, Qt::Key_PageDown); });
    }
    step("to the end", [&] { QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier); });
    step("lines up", [&] {
      for (int i = 0; i < 12; ++i) QTest::keyClick(box, Qt::Key_Up);
    });
    step("select all and copy", [&] {
      QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    });
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text + "z");
    step("undo the typing", [&] { box->undo(); });
    EXPECT_EQ(box->plainText(), text);
    step("undo the paste", [&] { box->undo(); });
    EXPECT_TRUE(box->plainText().isEmpty());
    step("redo", [&] { box->redo(); });
    EXPECT_EQ(box->plainText().size(), kLength);
  }
}

TEST_F(MultiLineEditBoxTest, KeysMoveTheCaretAndEditAsInQtsTextBoxes) {
  MultiLineEditBox* box = readMeBox();
  ASSERT_NE(box, nullptr);
  box->setFocus();
  box->setBoxText(QString());
  QTest::keyClicks(box, "abc def");
  QTest::keyClick(box, Qt::Key_Return);
  QTest::keyClicks(box, "ghi");
  EXPECT_EQ(box->boxText(), QStringLiteral("abc def\r\nghi"));
  QTest::keyClick(box, Qt::Key_Up);  // keeps the column
  EXPECT_EQ(box->cursorPosition(), 3);
  QTest::keyClick(box, Qt::Key_End);
  EXPECT_EQ(box->cursorPosition(), 7);
  QTest::keyClick(box, Qt::Key_Left, Qt::ControlModifier);
  EXPECT_EQ(box->cursorPosition(), 4);
  QTest::keyClick(box, Qt::Key_End, Qt::ShiftModifier);
  EXPECT_EQ(box->selectedText(), QStringLiteral("def"));
  QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("def"));
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClick(box, Qt::Key_Home);
  QTest::keyClick(box, Qt::Key_Delete);
  EXPECT_EQ(box->plainText(), QStringLiteral("bc\nghi"));
  QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(box->plainText(), QStringLiteral("bc\nghidef"));
  // Undo step by step: the paste, the delete, the backspace, the cut, the typing.
  const QString steps[] = {"bc\nghi", "abc\nghi", "abc \nghi", "abc def\nghi", ""};
  for (const QString& step : steps) {
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->plainText(), step);
  }
  EXPECT_FALSE(box->canUndo());
  QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(box->plainText(), QStringLiteral("abc def\nghi"));
  // A letter with its marks is one step of the caret.
  box->setBoxText(QStringLiteral("e\u0301\u0302x"));
  QTest::keyClick(box, Qt::Key_Right);
  EXPECT_EQ(box->cursorPosition(), 3);
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(box->selectedText(), box->plainText());
  // Also where the box shows only the first of its many marks.
  box->setBoxText(QStringLiteral("e") + QString(300, QChar(0x0301)) + QStringLiteral("x"));
  QTest::keyClick(box, Qt::Key_Right);
  EXPECT_EQ(box->cursorPosition(), 301);
  QTest::keyClick(box, Qt::Key_Left);
  QTest::keyClick(box, Qt::Key_Delete);
  EXPECT_EQ(box->plainText(), QStringLiteral("x"));
}

TEST_F(MultiLineEditBoxTest, ItsContextMenuHasQtsCommands) {
  MultiLineEditBox* box = readMeBox();
  ASSERT_NE(box, nullptr);
  box->setBoxText(QStringLiteral("说明"));
  box->setSelection(0, 1);
  QGuiApplication::clipboard()->setText(QStringLiteral("甲"));
  QStringList shown;
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return;
    for (QAction* action : menu->actions()) {
      if (!action->isSeparator()) {
        shown << action->objectName() + (action->isEnabled() ? "" : " (disabled)");
      }
    }
    menu->close();
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(box->viewport(), &event);
  EXPECT_EQ(shown, (QStringList{"edit-undo (disabled)", "edit-redo (disabled)", "edit-cut",
                                "edit-copy", "edit-paste", "edit-delete", "select-all"}));
}

// What a screen reader asks: the whole text, the text at an offset, the
// caret, and the events of a change.
TEST_F(MultiLineEditBoxTest, ItsAccessibleTextIsWholeAndAnswersAtAnOffset) {
  MultiLineEditBox* box = readMeBox();
  ASSERT_NE(box, nullptr);
  static std::vector<std::pair<QAccessible::Event, int>> events;
  events.clear();
  QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
    int at = -1;
    if (event->type() == QAccessible::TextInserted) {
      at = static_cast<QAccessibleTextInsertEvent*>(event)->changePosition();
    } else if (event->type() == QAccessible::TextCaretMoved) {
      at = static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition();
    }
    events.emplace_back(event->type(), at);
  });
  QAccessible::setActive(true);
  // Only a platform with an accessibility bridge passes events on.
  const bool active = QAccessible::isActive();
  const QString word = QString(1 << 20, QLatin1Char('w'));
  box->setBoxText(QStringLiteral("说明 word\n"));
  box->setCursorPosition(box->plainText().size());
  events.clear();
  box->insertText(word);
  QAccessible::installUpdateHandler(nullptr);
  QAccessible::setActive(false);
  if (active) {
    EXPECT_NE(std::find(events.begin(), events.end(), std::pair{QAccessible::TextInserted, 8}),
              events.end());
    EXPECT_NE(std::find(events.begin(), events.end(),
                        std::pair{QAccessible::TextCaretMoved, 8 + (1 << 20)}),
              events.end());
  }

  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
  ASSERT_NE(accessible, nullptr);
  QAccessibleTextInterface* text = accessible->textInterface();
  ASSERT_NE(text, nullptr);
  ASSERT_NE(accessible->editableTextInterface(), nullptr);
  EXPECT_TRUE(accessible->state().multiLine);
  EXPECT_EQ(text->characterCount(), 8 + (1 << 20));
  EXPECT_EQ(text->cursorPosition(), 8 + (1 << 20));
  EXPECT_EQ(accessible->text(QAccessible::Value), box->plainText());
  int start = 0, end = 0;
  EXPECT_EQ(text->textAtOffset(4, QAccessible::WordBoundary, &start, &end), "word");
  EXPECT_EQ(std::pair(start, end), std::pair(3, 7));
  EXPECT_EQ(text->textAtOffset(1, QAccessible::CharBoundary, &start, &end), "明");
  EXPECT_EQ(text->textAtOffset(2, QAccessible::ParagraphBoundary, &start, &end), "说明 word\n");
  // The line at the caret is the line the box shows there, not the paragraph.
  qsizetype lineStart = 0;
  const QString line = box->lineTextAt(text->cursorPosition(), &lineStart);
  EXPECT_LT(line.size(), 200);
  EXPECT_EQ(text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end),
            line);
  EXPECT_EQ(start, lineStart);
  EXPECT_EQ(text->text(2, 7), " word");
}

}  // namespace
}  // namespace orvandel::testing
