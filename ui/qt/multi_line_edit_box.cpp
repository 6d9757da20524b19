// SPDX-License-Identifier: MIT
#include "ui/qt/multi_line_edit_box.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include "ui/qt/classic_colours.h"
#include "ui/qt/fixed_pitch_layout.h"
#include "ui/qt/font_faces.h"
#include "ui/qt/incoming_text.h"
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
    : QPlainTextEdit(parent) {
  // WinPanel is the classic 2-pixel edge, drawn by qDrawWinPanel in any style.
  setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  setPalette(editBoxPalette(definition));
  const QFont face = fontFor(definition.font);
  auto* page = new QTextDocument(this);
  page->setDocumentLayout(new FixedPitchLayout(page, pitchFor(face)));
  setDocument(page);
  setFont(face);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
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
  setBoxText(toQString(definition.text));
}

QString MultiLineEditBox::boxText() const {
  return toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void MultiLineEditBox::setBoxText(const QString& text) {
  QString lines = text;
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  setPlainText(lines);
}

void MultiLineEditBox::keyPressEvent(QKeyEvent* event) {
  // Tab never enters the text, not even where the box is the window's only
  // tab stop and the focus has nowhere else to go.
  if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
    event->ignore();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void MultiLineEditBox::insertIncoming(const QMimeData* source, QTextCursor cursor) {
  if (isReadOnly()) return;
  std::optional<QString> text = incomingText(source);
  if (!text) return;
  text->replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  cursor.insertText(*text);
  setTextCursor(cursor);
}

void MultiLineEditBox::mouseReleaseEvent(QMouseEvent* event) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (event->button() == Qt::MiddleButton && clipboard->supportsSelection()) {
    // Positions arrive in the viewport's coordinates, as the cursor wants them.
    insertIncoming(clipboard->mimeData(QClipboard::Selection),
                   cursorForPosition(event->position().toPoint()));
    event->accept();
    return;
  }
  QPlainTextEdit::mouseReleaseEvent(event);
}

bool MultiLineEditBox::canInsertFromMimeData(const QMimeData* source) const {
  return !isReadOnly() && incomingText(source).has_value();
}

void MultiLineEditBox::insertFromMimeData(const QMimeData* source) {
  insertIncoming(source, textCursor());
}

bool MultiLineEditBox::acceptsDrop(const QMimeData* source) const {
  return isEnabled() && canInsertFromMimeData(source);
}

void MultiLineEditBox::dragEnterEvent(QDragEnterEvent* event) {
  if (!acceptsDrop(event->mimeData())) {
    event->ignore();
    return;
  }
  // A copy, never a move: the source keeps its text.
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void MultiLineEditBox::dragMoveEvent(QDragMoveEvent* event) {
  if (!acceptsDrop(event->mimeData())) {
    event->ignore();
    return;
  }
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void MultiLineEditBox::dropEvent(QDropEvent* event) {
  if (!acceptsDrop(event->mimeData())) {
    event->ignore();
    return;
  }
  insertIncoming(event->mimeData(), cursorForPosition(event->position().toPoint()));
  event->setDropAction(Qt::CopyAction);
  event->accept();
  setFocus(Qt::MouseFocusReason);
}

}  // namespace orvandel
