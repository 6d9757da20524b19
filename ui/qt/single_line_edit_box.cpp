// SPDX-License-Identifier: MIT
#include "ui/qt/single_line_edit_box.h"

#include <climits>

#include <QPainter>
#include <qdrawutil.h>

#include "ui/qt/classic_colours.h"
#include "ui/qt/font_faces.h"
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

}  // namespace orvandel
