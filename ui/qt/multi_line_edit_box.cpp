// SPDX-License-Identifier: MIT
#include "ui/qt/multi_line_edit_box.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include "ui/qt/classic_colours.h"
#include "ui/qt/font_faces.h"
#include "ui/qt/qt_text.h"

namespace orvandel {

namespace {

// Faces differ widely in the line gap they ask for at one character height
// (15 to 24 pixels at 16 among the Chinese faces of a Debian desktop), and a
// box whose lines follow the face shows a different number of lines on every
// system. Lines lie at 9/8 of the character height instead.
int pitchFor(const QFont& font) { return (font.pixelSize() * 9 + 4) / 8; }

}  // namespace

MultiLineEditBox::MultiLineEditBox(const ControlDefinition& definition, QWidget* parent)
    : QTextEdit(parent) {
  // WinPanel is the classic 2-pixel edge, drawn by qDrawWinPanel in any style.
  setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  setPalette(editBoxPalette(definition.background));
  setFont(fontFor(definition.font));
  setAcceptRichText(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QTextEdit::WidgetWidth);
  // Chinese text has no spaces: break between any two characters if need be.
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setTabChangesFocus(true);
  setReadOnly(definition.readOnly);
  document()->setDocumentMargin(1);
  const Qt::Alignment alignment =
      definition.alignment == TextAlignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft;
  QTextOption option = document()->defaultTextOption();
  option.setAlignment(alignment);
  document()->setDefaultTextOption(option);
  lineFormat_.setAlignment(alignment);
  lineFormat_.setLineHeight(pitchFor(font()), QTextBlockFormat::FixedHeight);
  setBoxText(toQString(definition.text));
}

QString MultiLineEditBox::boxText() const {
  return toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void MultiLineEditBox::setBoxText(const QString& text) {
  QString lines = text;
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // A fresh text, as setPlainText gives it, whose lines carry the pitch; the
  // pitch is no step that Undo could take back.
  QTextDocument* page = document();
  page->setUndoRedoEnabled(false);
  page->clear();
  QTextCursor cursor(page);
  cursor.setBlockFormat(lineFormat_);
  cursor.insertText(lines);
  page->setUndoRedoEnabled(true);
  page->setModified(false);
  moveCursor(QTextCursor::Start);
}

void MultiLineEditBox::keyPressEvent(QKeyEvent* event) {
  // Tab never enters the text, not even where the box is the window's only
  // tab stop and the focus has nowhere else to go.
  if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
    event->ignore();
    return;
  }
  QTextEdit::keyPressEvent(event);
}

void MultiLineEditBox::insertFromMimeData(const QMimeData* source) {
  // Pasted and dropped text comes in as plain text whose new lines take the
  // pitch of the line they start from.
  if (source == nullptr || !source->hasText()) return;
  QTextCursor cursor = textCursor();
  cursor.insertText(source->text());
  setTextCursor(cursor);
}

}  // namespace orvandel
