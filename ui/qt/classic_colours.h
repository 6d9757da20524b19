// SPDX-License-Identifier: MIT
// The fixed colours of every window, whatever the desktop's theme, unless
// it is a high-contrast one: the face colour behind windows and labels and
// the four shades of the 3-D edges.
#pragma once

#include <QColor>
#include <QPalette>

#include "ui/binding/window_rules.h"
#include "ui/model/window_definition.h"

namespace orvandel {

inline const QColor kFaceColour{240, 240, 240};
inline const QColor kEdgeLight{255, 255, 255};
inline const QColor kEdgeMidlight{227, 227, 227};
inline const QColor kEdgeDark{160, 160, 160};
inline const QColor kEdgeShadow{105, 105, 105};
inline const QColor kGreyText{109, 109, 109};

inline QColor toQColor(Rgb colour) { return QColor(colour.red, colour.green, colour.blue); }

// The colours of the running program's scheme: the usual ones, or the
// high-contrast scheme that GTK_THEME names (highContrastSchemeOfGtkTheme),
// read once.
const SystemColours& systemColours();
// The face behind windows, labels and pictures in that scheme.
QColor faceColour();

// The palette the whole program draws with; qDrawWinPanel takes its four
// edge shades from Light, Midlight, Dark and Shadow.
QPalette classicPalette();

// The palette of an edit box: black text (grey when disabled) on its
// background in every state, so a disabled box keeps its colour; in a
// high-contrast scheme the scheme's window colours.
QPalette editBoxPalette(const ControlDefinition& box);
// The palette of a label: its text and face colours by drawColoursOf.
QPalette labelPalette(const ControlDefinition& label);

}  // namespace orvandel
