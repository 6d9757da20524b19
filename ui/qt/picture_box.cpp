// SPDX-License-Identifier: MIT
#include "ui/qt/picture_box.h"

#include <QPainter>
#include <qdrawutil.h>

#include "ui/qt/classic_colours.h"
#include "ui/qt/picture_image.h"

namespace orvandel {

// Takes the shared decoded picture at construction; painting draws the frame, then the picture,
// rescaled only when the inner size changes.
PictureBox::PictureBox(const ControlDefinition& definition, QWidget* parent)
    : QWidget(parent), picture_(sharedPicture(definition.picture)) {
  // paintEvent() fills the whole rectangle, so Qt need not erase it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), faceColour());
  qDrawWinPanel(&painter, rect(), palette(), false);
  // Each panel is 2 pixels wide; together they take up kFrameWidth, 4.
  qDrawWinPanel(&painter, rect().adjusted(2, 2, -2, -2), palette(), true);
  const QRect inner = innerRect();
  if (picture_.isNull() || inner.isEmpty()) return;
  if (scaled_.size() != inner.size()) scaled_ = sharedScaledPicture(picture_, inner.size());
  painter.drawImage(inner.topLeft(), scaled_);
}

}  // namespace orvandel
