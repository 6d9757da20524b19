// SPDX-License-Identifier: MIT
#include "ui/qt/single_line_edit_box.h"

#include <climits>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

#include "ui/qt/classic_colours.h"
#include "ui/qt/font_faces.h"
#include "ui/qt/incoming_text.h"
#include "ui/qt/qt_text.h"

namespace orvandel {

namespace {
constexpr int kEdge = 2;
}

SingleLineEditBox::SingleLineEditBox(const ControlDefinition& definition, QWidget* parent)
    : QLineEdit(parent) {
  setFrame(false);
  setTextMargins(kEdge, kEdge, kEdge, kEdge);
  setPalette(editBoxPalette(definition.background));
  setAutoFillBackground(true);
  setFont(fontFor(definition.font));
  setAlignment((definition.alignment == TextAlignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft) |
               Qt::AlignVCenter);
  // QLineEdit cuts at 32767 characters unless told otherwise.
  setMaxLength(INT_MAX);
  setReadOnly(definition.readOnly);
  setText(toQString(definition.text));
  setCursorPosition(0);
}

void SingleLineEditBox::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  QPainter painter(this);
  qDrawWinPanel(&painter, rect(), palette(), true);
}

void SingleLineEditBox::mouseReleaseEvent(QMouseEvent* event) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (event->button() == Qt::MiddleButton && clipboard->supportsSelection()) {
    // The press has put the cursor where the click was.
    if (!isReadOnly()) {
      if (const std::optional<QString> text = incomingText(clipboard->mimeData(QClipboard::Selection))) {
        deselect();
        insert(*text);
      }
    }
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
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
  setCursorPosition(cursorPositionAt(event->position().toPoint()));
  insert(*incomingText(event->mimeData()));
  event->setDropAction(Qt::CopyAction);
  event->accept();
  setFocus(Qt::MouseFocusReason);
}

}  // namespace orvandel
