// SPDX-License-Identifier: MIT
// The multi-line box lays its lines at one pitch, whatever face shows them:
// the read-me text fits the window in the carried face and in every face
// that stands in for it.
#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QFontInfo>
#include <QTextBlock>
#include <QTextLayout>

#include "qt_window_test.h"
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

  // The top of each block, in the viewport's coordinates, as the box
  // stacks them from the top of an unscrolled text.
  static std::vector<qreal> blockTops(MultiLineEditBox& box) {
    std::vector<qreal> tops;
    const QTextDocument* document = box.document();
    qreal top = document->documentMargin();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
      tops.push_back(top);
      top += document->documentLayout()->blockBoundingRect(block).height();
    }
    tops.push_back(top);
    return tops;
  }

  // The baseline of each laid-out line, in the box's coordinates.
  static std::vector<int> baselines(MultiLineEditBox& box) {
    std::vector<int> rows;
    const std::vector<qreal> tops = blockTops(box);
    const int offset = box.viewport()->geometry().top();
    int index = 0;
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
      for (int i = 0; i < block.layout()->lineCount(); ++i) {
        const QTextLine line = block.layout()->lineAt(i);
        rows.push_back(offset + qRound(tops[index] + line.y() + line.ascent()));
      }
      ++index;
    }
    return rows;
  }

  // The bottom of the last line, in the box's coordinates.
  static int textBottom(MultiLineEditBox& box) {
    return box.viewport()->geometry().top() + qCeil(blockTops(box).back());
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
    const std::vector<int> rows = baselines(*box);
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
  box->moveCursor(QTextCursor::End);
  QTest::keyClick(box, Qt::Key_Return);
  QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QStringLiteral("二"), Qt::NoModifier);
  QGuiApplication::clipboard()->setText(QStringLiteral("三\n四"));
  QTest::keyClick(box, Qt::Key_Return);
  box->paste();
  EXPECT_EQ(box->boxText(), QStringLiteral("一\r\n二\r\n三\r\n四"));
  const std::vector<int> rows = baselines(*box);
  ASSERT_EQ(rows.size(), 4u);
  const int pitch = rows[1] - rows[0];
  EXPECT_GT(pitch, kCharacterHeight);
  for (std::size_t i = 2; i < rows.size(); ++i) EXPECT_EQ(rows[i] - rows[i - 1], pitch);
  // Undo takes back what was typed, never the pitch of the text set.
  while (box->document()->isUndoAvailable()) box->undo();
  EXPECT_EQ(box->boxText(), QStringLiteral("一"));
  QTest::keyClick(box, Qt::Key_Return);
  QTest::keyClick(box, Qt::Key_A);
  const std::vector<int> again = baselines(*box);
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again[1] - again[0], pitch);
}

TEST_F(MultiLineEditBoxTest, TheLineBeingTypedStaysWholeInView) {
  MultiLineEditBox* box = readMeBox();
  ASSERT_NE(box, nullptr);
  box->setFocus();
  box->moveCursor(QTextCursor::End);
  const QString longLine = QString(60, QChar(0x4E00));
  for (int i = 0; i < 12; ++i) {
    QTest::keyClick(box, Qt::Key_Return);
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown,
                        i % 3 == 2 ? longLine : QStringLiteral("end"), Qt::NoModifier);
    QCoreApplication::processEvents();
    const QRect cursor = box->cursorRect();
    const QRect inside = box->viewport()->rect();
    SCOPED_TRACE(i);
    EXPECT_GE(cursor.top(), inside.top());
    EXPECT_LE(cursor.bottom(), inside.bottom());
    const QTextLine line = box->textCursor().block().layout()->lineForTextPosition(
        box->textCursor().positionInBlock());
    EXPECT_LE(cursor.top() + qCeil(line.ascent() + line.descent()) - 1, inside.bottom());
  }
}

}  // namespace
}  // namespace orvandel::testing
