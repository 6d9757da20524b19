// SPDX-License-Identifier: MIT
#include "ui/qt/classic_colours.h"

#include <utility>
#include <vector>

namespace orvandel {

QPalette classicPalette() {
  QPalette palette;
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    const bool disabled = group == QPalette::Disabled;
    const QColor text = disabled ? kGreyText : QColor(Qt::black);
    palette.setColor(group, QPalette::Window, kFaceColour);
    palette.setColor(group, QPalette::Button, kFaceColour);
    palette.setColor(group, QPalette::Base, Qt::white);
    palette.setColor(group, QPalette::AlternateBase, kFaceColour);
    palette.setColor(group, QPalette::WindowText, text);
    palette.setColor(group, QPalette::Text, text);
    palette.setColor(group, QPalette::ButtonText, text);
    palette.setColor(group, QPalette::PlaceholderText, kGreyText);
    palette.setColor(group, QPalette::BrightText, Qt::white);
    palette.setColor(group, QPalette::Light, kEdgeLight);
    palette.setColor(group, QPalette::Midlight, kEdgeMidlight);
    palette.setColor(group, QPalette::Mid, kEdgeDark);
    palette.setColor(group, QPalette::Dark, kEdgeDark);
    palette.setColor(group, QPalette::Shadow, kEdgeShadow);
    palette.setColor(group, QPalette::Highlight, disabled ? kEdgeDark : QColor(0, 120, 215));
    palette.setColor(group, QPalette::HighlightedText, Qt::white);
    palette.setColor(group, QPalette::ToolTipBase, QColor(255, 255, 225));
    palette.setColor(group, QPalette::ToolTipText, Qt::black);
    palette.setColor(group, QPalette::Link, QColor(0, 102, 204));
  }
  return palette;
}

QPalette editBoxPalette(Rgb background) {
  // Made once per colour (the windows have two) and shared by every box of
  // it: a palette is some sixty colours to set.
  static std::vector<std::pair<Rgb, QPalette>> made;
  for (const auto& [colour, palette] : made) {
    if (colour == background) return palette;
  }
  QPalette palette = classicPalette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Base, toQColor(background));
    palette.setColor(group, QPalette::Window, toQColor(background));
  }
  made.emplace_back(background, palette);
  return palette;
}

}  // namespace orvandel
