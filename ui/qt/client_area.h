// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QWidget>

#include "ui/model/window_definition.h"

namespace orvandel {

// The client area of a window: the face colour, then the background picture
// stretched over it or tiled from its top-left corner. The controls are its
// children, placed relative to its top-left corner.
class ClientArea final : public QWidget {
 public:
  ClientArea(const WindowDefinition& definition, QWidget* parent);

  bool hasPicture() const { return !picture_.isNull(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  BackgroundMode mode_;
  QImage picture_;  // decoded at the first opening, shared with later ones
  QImage scaled_;   // stretched mode: the picture at the client area's size, shared likewise
};

}  // namespace orvandel
