// SPDX-License-Identifier: MIT
#include "ui/qt/client_area.h"

#include <QPaintEvent>
#include <QPainter>

#include "ui/qt/classic_colours.h"
#include "ui/qt/picture_image.h"

namespace orvandel {

ClientArea::ClientArea(const WindowDefinition& definition, QWidget* parent)
    : QWidget(parent),
      mode_(definition.backgroundMode),
      picture_(definition.backgroundMode == BackgroundMode::None
                   ? QImage()
                   : sharedPicture(definition.backgroundPicture)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ClientArea::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), kFaceColour);
  if (picture_.isNull()) return;
  switch (mode_) {
    case BackgroundMode::None: break;
    case BackgroundMode::Stretched:
      if (scaled_.size() != size()) scaled_ = sharedScaledPicture(picture_, size());
      painter.drawImage(0, 0, scaled_);
      break;
    case BackgroundMode::Tiled:
      // Copies at natural size from (0, 0); the last column and row are cut
      // off at the edges.
      for (int y = 0; y < height(); y += picture_.height()) {
        for (int x = 0; x < width(); x += picture_.width()) painter.drawImage(x, y, picture_);
      }
      break;
  }
}

}  // namespace orvandel
