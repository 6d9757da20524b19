// SPDX-License-Identifier: MIT
#include "ui/qt/classic_colours.h"

#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace orvandel {

namespace {

// Turns the colours of the running program's scheme into Qt palettes. The scheme is settled at the
// first call of systemColours, and everything else here reads it from there. classicPalette fills
// in the roles for the three colour groups; the palettes of edit boxes and labels start as copies
// of it and replace a few roles with what drawColoursOf gives for the control.
constexpr QPalette::ColorGroup kGroups[] = {QPalette::Active, QPalette::Inactive,
                                            QPalette::Disabled};

Rgb rgbOf(const QColor& colour) {
  return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
          static_cast<std::uint8_t>(colour.blue())};
}

}  // namespace

const SystemColours& systemColours() {
  // Made at the first call and kept, so a later change of GTK_THEME has no effect on the running
  // program. Without a high-contrast scheme the fallback is the face colour of 240, 240, 240 with
  // black and white.
  static const SystemColours colours = [] {
    const char* theme = std::getenv("GTK_THEME");
    return highContrastSchemeOfGtkTheme(theme != nullptr ? theme : "")
        .value_or(SystemColours{rgbOf(kFaceColour), Rgb{0, 0, 0}, kWhite, Rgb{0, 0, 0}, false});
  }();
  return colours;
}

QColor faceColour() { return toQColor(systemColours().face); }

QPalette classicPalette() {
  const SystemColours& system = systemColours();
  QPalette palette;
  for (QPalette::ColorGroup group : kGroups) {
    const bool disabled = group == QPalette::Disabled;
    // In a high-contrast scheme even disabled text keeps the scheme's colour.
    const QColor text = system.highContrast ? toQColor(system.buttonText)
                        : disabled          ? kGreyText
                                            : QColor(Qt::black);
    palette.setColor(group, QPalette::Window, faceColour());
    palette.setColor(group, QPalette::Button, faceColour());
    palette.setColor(group, QPalette::Base, toQColor(system.window));
    palette.setColor(group, QPalette::AlternateBase, faceColour());
    palette.setColor(group, QPalette::WindowText, text);
    // Under high contrast the text on Base takes the scheme's window text, the partner of
    // system.window, while labels and buttons keep the button text.
    palette.setColor(group, QPalette::Text,
                     system.highContrast ? toQColor(system.windowText) : text);
    palette.setColor(group, QPalette::ButtonText, text);
    palette.setColor(group, QPalette::PlaceholderText, kGreyText);
    palette.setColor(group, QPalette::BrightText, Qt::white);
    palette.setColor(group, QPalette::Light, kEdgeLight);
    palette.setColor(group, QPalette::Midlight, kEdgeMidlight);
    palette.setColor(group, QPalette::Mid, kEdgeDark);
    palette.setColor(group, QPalette::Dark, kEdgeDark);
    palette.setColor(group, QPalette::Shadow, kEdgeShadow);
    // A selection in a disabled control turns grey (160) instead of blue.
    palette.setColor(group, QPalette::Highlight, disabled ? kEdgeDark : QColor(0, 120, 215));
    palette.setColor(group, QPalette::HighlightedText, Qt::white);
    palette.setColor(group, QPalette::ToolTipBase, QColor(255, 255, 225));
    palette.setColor(group, QPalette::ToolTipText, Qt::black);
    palette.setColor(group, QPalette::Link, QColor(0, 102, 204));
  }
  return palette;
}

QPalette editBoxPalette(const ControlDefinition& box) {
  const SystemColours& system = systemColours();
  const DrawColours colours = drawColoursOf(box, system);
  // Made once per colour (the windows have two) and shared by every box of
  // it: a palette is some sixty colours to set.
  static std::vector<std::pair<Rgb, QPalette>> made;
  // Searched by background alone. The palette is returned by value, so a later emplace_back that
  // moves the vector's elements does no harm to earlier callers.
  for (const auto& [colour, palette] : made) {
    if (colour == colours.background) return palette;
  }
  QPalette palette = classicPalette();
  // Setting the groups alike is what keeps the background of a disabled box; its grey text comes
  // from classicPalette.
  for (QPalette::ColorGroup group : kGroups) {
    palette.setColor(group, QPalette::Base, toQColor(colours.background));
    palette.setColor(group, QPalette::Window, toQColor(colours.background));
    if (system.highContrast) palette.setColor(group, QPalette::Text, toQColor(colours.text));
  }
  made.emplace_back(colours.background, palette);
  return palette;
}

QPalette labelPalette(const ControlDefinition& label) {
  const SystemColours& system = systemColours();
  const DrawColours colours = drawColoursOf(label, system);
  QPalette palette = classicPalette();
  for (QPalette::ColorGroup group : kGroups) {
    palette.setColor(group, QPalette::Window, toQColor(colours.background));
    // A disabled label keeps the grey text of classicPalette, except under high contrast, where
    // the scheme's colour has to stay readable in every state.
    if (group != QPalette::Disabled || system.highContrast) {
      palette.setColor(group, QPalette::WindowText, toQColor(colours.text));
    }
  }
  return palette;
}

}  // namespace orvandel
