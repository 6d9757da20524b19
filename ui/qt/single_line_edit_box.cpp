// SPDX-License-Identifier: MIT
#include "ui/qt/single_line_edit_box.h"

#include <algorithm>
#include <climits>
#include <memory>

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

#include "ui/qt/classic_colours.h"
#include "ui/qt/font_faces.h"
#include "ui/qt/incoming_text.h"
#include "ui/qt/long_line_accessibility.h"
#include "ui/qt/qt_text.h"

namespace orvandel {

namespace {
// Runs a single-line edit box that lets Qt draw short texts and draws long ones itself. Each path
// that brings in a whole text measures the coming length first, so a long text is hidden from Qt's
// layout before it arrives; textChanged then settles the mode by the actual length. While the box
// draws itself, painting and mouse hit-testing share one cached visible stretch, and the handlers
// take over the copying, arrow moves and mouse selection that Qt's hidden mode does not offer. Qt
// still holds the text, cursor and selection in both modes.
constexpr int kEdge = 2;
// Longer texts are drawn by the box itself: Qt's own layout of a line this
// long still costs less than a frame.
constexpr qsizetype kLongText = 4096;
}  // namespace

SingleLineEditBox::SingleLineEditBox(const ControlDefinition& definition, QWidget* parent)
    : QLineEdit(parent) {
  installLongLineAccessibility();
  setFrame(false);
  // Keeps Qt's text clear of the edge that paintEvent paints over it; lineRect makes the same
  // inset for the box's own drawing.
  setTextMargins(kEdge, kEdge, kEdge, kEdge);
  setPalette(editBoxPalette(definition));
  setAutoFillBackground(true);
  setFont(fontFor(definition.font));
  setAlignment((definition.alignment == TextAlignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft) |
               Qt::AlignVCenter);
  // QLineEdit cuts at 32767 characters unless told otherwise.
  setMaxLength(INT_MAX);
  setReadOnly(definition.readOnly);
  connect(this, &QLineEdit::textChanged, this, [this] { fitDrawingToLength(); });
  setBoxText(toQString(definition.text));
}

void SingleLineEditBox::setBoxText(const QString& text) {
  // Must come before setText, or Qt would lay out the whole long text once before textChanged
  // could switch the mode.
  prepareFor(text.size());
  setText(text);
  setCursorPosition(0);
}

// Only switches own drawing on. The old text is still in place here and may itself be long, so
// switching off waits for textChanged.
void SingleLineEditBox::prepareFor(qsizetype length) {
  if (length > kLongText) setDrawsItself(true);
}

// Runs after every change, typing included: 4096 characters are still left to Qt, 4097 are not.
void SingleLineEditBox::fitDrawingToLength() { setDrawsItself(text().size() > kLongText); }

void SingleLineEditBox::setDrawsItself(bool on) {
  // textChanged comes here at each keystroke, so the echo mode is touched only when the threshold
  // is crossed.
  if (on == drawsItself_) return;
  drawsItself_ = on;
  // The echo mode changes the input-method hints; the box keeps its own.
  const Qt::InputMethodHints hints = inputMethodHints();
  setEchoMode(on ? QLineEdit::NoEcho : QLineEdit::Normal);
  setInputMethodHints(hints);
  renewAccessibleInterface(this);
  update();
}

// The area for text inside the edge: contents of 100 by 20 pixels leave 96 by 16, starting at (2,
// 2).
QRect SingleLineEditBox::lineRect() const {
  return contentsRect().adjusted(kEdge, kEdge, -kEdge, -kEdge);
}

void SingleLineEditBox::paintEvent(QPaintEvent* event) {
  if (!drawsItself_) {
    QLineEdit::paintEvent(event);
  } else {
    QPainter painter(this);
    const QRect line = lineRect();
    painter.setClipRect(line);
    visible_.update(text(), cursorPosition(), font(), line.width());
    const QPointF origin(line.left(), line.top() + (line.height() - visible_.height()) / 2);
    // Without a selection selectionStart() is -1, so an empty range 0 to 0 is passed instead.
    const int start = hasSelectedText() ? selectionStart() : 0;
    const int end = hasSelectedText() ? selectionEnd() : 0;
    visible_.draw(painter, origin, start, end, palette());
    if (hasFocus() && !isReadOnly()) {
      painter.fillRect(QRectF(origin.x() + visible_.cursorX(), origin.y(), 1, visible_.height()),
                       palette().color(QPalette::Text));
    }
  }
  // Painted last, so the edge lies over either kind of drawing. The painter above has ended with
  // its block; two may not be active on one widget.
  QPainter painter(this);
  qDrawWinPanel(&painter, rect(), palette(), true);
}

// Refreshes the visible stretch with the same inputs as paintEvent, because the text or cursor may
// have changed since the last paint.
int SingleLineEditBox::positionAt(QPoint point) {
  const QRect line = lineRect();
  visible_.update(text(), cursorPosition(), font(), line.width());
  return visible_.positionAt(point.x() - line.left());
}

void SingleLineEditBox::copyTo(int clipboardMode) const {
  if (!hasSelectedText()) return;
  QGuiApplication::clipboard()->setText(selectedText(),
                                        static_cast<QClipboard::Mode>(clipboardMode));
}

void SingleLineEditBox::insertIncoming(const QString& text) {
  // The length after the insertion, which replaces the selection: 4000 characters with 100
  // selected and 300 arriving make 4200, so own drawing starts first.
  prepareFor(this->text().size() - selectedText().size() + text.size());
  insert(text);
}

void SingleLineEditBox::pasteFrom(int clipboardMode) {
  if (isReadOnly()) return;
  const QString text =
      QGuiApplication::clipboard()->text(static_cast<QClipboard::Mode>(clipboardMode));
  // Empty text still has an effect when something is selected, since inserting it removes the
  // selection.
  if (text.isEmpty() && !hasSelectedText()) return;
  insertIncoming(text);
}

void SingleLineEditBox::moveCursorBy(QKeyEvent* event, int direction) {
  const QString& whole = text();
  const int from = cursorPosition();
  int to = from;
  if (event->modifiers() & Qt::ControlModifier) {
    // A word: over blanks, then over what is not blank.
    auto blank = [&](int i) { return whole.at(i).isSpace(); };
    // In "ab  cd", a step right from 2 passes the blanks to 4 and ends at 6; a step left from 4
    // goes to 2 and ends at 0.
    if (direction > 0) {
      while (to < whole.size() && blank(to)) ++to;
      while (to < whole.size() && !blank(to)) ++to;
    } else {
      while (to > 0 && blank(to - 1)) --to;
      while (to > 0 && !blank(to - 1)) --to;
    }
  } else if (hasSelectedText() && !(event->modifiers() & Qt::ShiftModifier)) {
    // A plain arrow collapses the selection to its edge: with 3 to 7 selected, Right goes to 7 and
    // Left to 3.
    to = direction > 0 ? selectionEnd() : selectionStart();
  } else {
    to = std::clamp(from + direction, 0, static_cast<int>(whole.size()));
    // Never stops inside a surrogate pair. With a pair at 1 and 2, Right from 1 goes on to 3, and
    // Left from 3 goes on to 1.
    if (to > 0 && to < whole.size() && whole.at(to).isLowSurrogate()) to += direction;
  }
  if (event->modifiers() & Qt::ShiftModifier) {
    int anchor = from;
    // The anchor is the end away from the cursor. With 3 to 7 selected and the cursor at 3,
    // Shift+Left keeps 7 and selects back to 2, a length of -5.
    if (hasSelectedText()) anchor = from == selectionStart() ? selectionEnd() : selectionStart();
    setSelection(anchor, to - anchor);
  } else {
    setCursorPosition(to);
  }
}

void SingleLineEditBox::keyPressEvent(QKeyEvent* event) {
  // Taken from Qt in both modes, so that pasteFrom can prepare for the new length.
  if (event->matches(QKeySequence::Paste)) {
    pasteFrom(QClipboard::Clipboard);
    event->accept();
    return;
  }
  if (drawsItself_) {
    // What Qt leaves undone for a text it does not show.
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)) {
      copyTo(QClipboard::Clipboard);
      if (event->matches(QKeySequence::Cut) && !isReadOnly()) del();
      event->accept();
      return;
    }
    const int key = event->key();
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
      moveCursorBy(event, key == Qt::Key_Right ? 1 : -1);
      event->accept();
      return;
    }
  }
  QLineEdit::keyPressEvent(event);
}

void SingleLineEditBox::mousePressEvent(QMouseEvent* event) {
  if (!drawsItself_ || event->button() == Qt::RightButton) {
    QLineEdit::mousePressEvent(event);
    return;
  }
  const int position = positionAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ShiftModifier)) {
    // The length is negative when the mouse is left of the anchor: from 10 to 4 it is -6, and the
    // cursor ends at 4.
    setSelection(anchor_, position - anchor_);
  } else {
    anchor_ = position;
    setCursorPosition(position);
  }
  event->accept();
}

void SingleLineEditBox::mouseMoveEvent(QMouseEvent* event) {
  if (!drawsItself_) {
    QLineEdit::mouseMoveEvent(event);
    return;
  }
  // A move event carries no button of its own, so the buttons held down are asked for.
  if (event->buttons() & Qt::LeftButton) {
    const int position = positionAt(event->position().toPoint());
    setSelection(anchor_, position - anchor_);
  }
  event->accept();
}

void SingleLineEditBox::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!drawsItself_) {
    QLineEdit::mouseDoubleClickEvent(event);
    return;
  }
  // The run of characters between blanks under the mouse.
  const QString& whole = text();
  int start = positionAt(event->position().toPoint());
  int end = start;
  while (start > 0 && !whole.at(start - 1).isSpace()) --start;
  while (end < whole.size() && !whole.at(end).isSpace()) ++end;
  // A drag that follows extends from the start of the run, not from the point clicked.
  anchor_ = start;
  setSelection(start, end - start);
  event->accept();
}

void SingleLineEditBox::mouseReleaseEvent(QMouseEvent* event) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (event->button() == Qt::MiddleButton && clipboard->supportsSelection()) {
    // The press has put the cursor where the click was.
    if (!isReadOnly()) {
      if (const std::optional<QString> text =
              incomingText(clipboard->mimeData(QClipboard::Selection))) {
        // Without this the insertion would replace the selected text.
        deselect();
        insertIncoming(*text);
      }
    }
    event->accept();
    return;
  }
  if (drawsItself_) {
    if (event->button() == Qt::LeftButton && clipboard->supportsSelection()) {
      copyTo(QClipboard::Selection);
    }
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void SingleLineEditBox::contextMenuEvent(QContextMenuEvent* event) {
  std::unique_ptr<QMenu> menu(createStandardContextMenu());
  // Paste through the box's own path; copy and cut also for a long text.
  for (QAction* action : menu->actions()) {
    const QString name = action->objectName();
    if (name == QLatin1String("edit-paste")) {
      // Drops Qt's own slot; otherwise one click would paste twice.
      action->disconnect();
      connect(action, &QAction::triggered, this, [this] { pasteFrom(QClipboard::Clipboard); });
    } else if (drawsItself_ &&
               (name == QLatin1String("edit-copy") || name == QLatin1String("edit-cut"))) {
      const bool cut = name == QLatin1String("edit-cut");
      // Cut is enabled only with a selection, because del() without one removes the character
      // after the cursor.
      action->setEnabled(hasSelectedText() && !(cut && isReadOnly()));
      action->disconnect();
      connect(action, &QAction::triggered, this, [this, cut] {
        copyTo(QClipboard::Clipboard);
        if (cut) del();
      });
    }
  }
  menu->exec(event->globalPos());
}

bool SingleLineEditBox::acceptsDrop(const QMimeData* source) const {
  return isEnabled() && !isReadOnly() && incomingText(source).has_value();
}

void SingleLineEditBox::dragEnterEvent(QDragEnterEvent* event) {
  if (!acceptsDrop(event->mimeData())) {
    event->ignore();
    return;
  }
  // A copy, never a move: the source keeps its text.
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void SingleLineEditBox::dragMoveEvent(QDragMoveEvent* event) {
  if (!acceptsDrop(event->mimeData())) {
    event->ignore();
    return;
  }
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void SingleLineEditBox::dropEvent(QDropEvent* event) {
  if (!acceptsDrop(event->mimeData())) {
    event->ignore();
    return;
  }
  deselect();
  const QPoint at = event->position().toPoint();
  // In the hidden mode Qt has no displayed text to measure, so its cursorPositionAt cannot find
  // the place.
  setCursorPosition(drawsItself_ ? positionAt(at) : cursorPositionAt(at));
  // The check at the top has shown that the optional holds a text.
  insertIncoming(*incomingText(event->mimeData()));
  event->setDropAction(Qt::CopyAction);
  event->accept();
  setFocus(Qt::MouseFocusReason);
}

}  // namespace orvandel
