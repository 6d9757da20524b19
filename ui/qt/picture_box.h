// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QWidget>

#include "ui/model/window_definition.h"

namespace orvandel {

// A picture in a double 3-D frame (a raised outer edge around a sunken inner
// one), stretched smoothly over the inner area. Without a decodable picture
// the inner area shows the face colour.
class PictureBox final : public QWidget {
 public:
  PictureBox(const ControlDefinition& definition, QWidget* parent);

  static constexpr int kFrameWidth = 4;
  QRect innerRect() const {
    return rect().adjusted(kFrameWidth, kFrameWidth, -kFrameWidth, -kFrameWidth);
  }
  bool hasPicture() const { return !picture_.isNull(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;  // decoded at the first opening, shared with later ones
  QImage scaled_;   // the picture at the inner area's size, shared likewise
};

}  // namespace orvandel
