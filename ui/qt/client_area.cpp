// SPDX-License-Identifier: MIT
#include "ui/qt/client_area.h"

#include <QPaintEvent>
#include <QPainter>

#include "ui/qt/classic_colours.h"
#include "ui/qt/picture_image.h"

namespace orvandel {

// Paints a window's background: the face colour first, then the picture, stretched or tiled. The
// constructor fetches the picture unless the mode is None, and paintEvent asks for a scaled copy
// when the size it needs differs from that of scaled_, which later paints reuse.
ClientArea::ClientArea(const WindowDefinition& definition, QWidget* parent)
    : QWidget(parent),
      mode_(definition.backgroundMode),
      picture_(definition.backgroundMode == BackgroundMode::None
                   ? QImage()
                   : sharedPicture(definition.backgroundPicture)) {
  // Qt then clears nothing before a paint, so paintEvent has to cover the whole exposed area
  // itself; its fillRect does.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ClientArea::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), faceColour());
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
      {
        const QSize tile(tileScale_.apply(picture_.width()), tileScale_.apply(picture_.height()));
        if (tile != picture_.size() && scaled_.size() != tile) {
          scaled_ = sharedScaledPicture(picture_, tile);
        }
        const QImage& copy = tile == picture_.size() ? picture_ : scaled_;
        // An empty copy would leave the loops below with a step of 0, and they would not end.
        if (copy.isNull() || copy.width() <= 0 || copy.height() <= 0) break;
        for (int y = 0; y < height(); y += copy.height()) {
          for (int x = 0; x < width(); x += copy.width()) painter.drawImage(x, y, copy);
        }
      }
      break;
  }
}

}  // namespace orvandel
