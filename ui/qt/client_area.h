// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QWidget>

#include "ui/binding/window_rules.h"
#include "ui/model/window_definition.h"

namespace orvandel {

// The client area of a window: the face colour, then the background picture
// stretched over it or tiled from its top-left corner. The controls are its
// children, placed relative to its top-left corner.
class ClientArea final : public QWidget {
 public:
  ClientArea(const WindowDefinition& definition, QWidget* parent);

  bool hasPicture() const { return !picture_.isNull(); }
  // Tiled copies at the window's layout scale instead of natural size.
  void setTileScale(LayoutScale scale) { tileScale_ = scale; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  BackgroundMode mode_;
  QImage picture_;  // decoded at the first opening, shared with later ones
  QImage
      scaled_;  // the picture at the client area's size (stretched) or the tile's, shared likewise
  LayoutScale tileScale_;
};

}  // namespace orvandel
