// SPDX-License-Identifier: MIT
// The rules every binding keeps, written once and free of any toolkit: the
// check of a definition, placement and scale, the keys the windows answer,
// the Tab step and the accessible name of an edit box.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "ui/model/window_definition.h"

namespace orvandel {

// What the toolkit would refuse: a window or control without area, and
// controls that could not be told apart by name.
bool isBuildable(const WindowDefinition& definition);

// The screen the windows open on, in device pixels, at its dots per inch.
struct Screen {
  int width = 1280, height = 1024;
  int dpi = 96;
};

// Every pixel of a definition (sizes, positions, character heights,
// pictures) is multiplied by numerator / denominator, rounded to nearest.
struct LayoutScale {
  int numerator = 1, denominator = 1;
  int apply(int pixels) const;
  friend bool operator==(LayoutScale, LayoutScale) = default;
};

struct Placement {
  int left, top, width, height;  // the outer rectangle, in device pixels
  LayoutScale scale;
};

// DPI / 96; but where the scaled outer height would exceed the screen
// while the window's own height does not, the largest factor of at least 1
// at which it fits. A window taller than the screen at 96 DPI keeps its size.
LayoutScale layoutScaleOf(const WindowDefinition& definition, const Screen& screen);

// The scaled outer size, centred on the whole screen by integer division;
// a window larger than the screen runs past its edges.
Placement placementOf(const WindowDefinition& definition, const Screen& screen);

enum class Key { Escape, Tab, Enter, Space, Backspace, Other };
struct KeyModifiers {
  bool shift = false, control = false, alt = false;
  bool none() const { return !shift && !control && !alt; }
};

// What a key pressed in a window does before any control sees it.
enum class KeyAction {
  PassOn,         // the focused control handles it
  Swallow,        // nothing happens (Enter outside a multi-line box)
  CloseWindow,    // Esc without modifiers, where the definition says so
  FocusNext,      // Tab
  FocusPrevious,  // Shift+Tab
};
KeyAction keyActionOf(const WindowDefinition& window, const ControlDefinition* focused, Key key,
                      KeyModifiers modifiers);

// The tab stop after (or before) `current` in the window model's tab order,
// wrapping around; from no stop, forward gives the first, back the last.
// Null when the window has no tab stop.
const ControlDefinition* tabStep(const WindowDefinition& window, const ControlDefinition* current,
                                 bool backwards);

// The control that has the focus when the window opens: its first tab stop.
const ControlDefinition* firstFocus(const WindowDefinition& window);

// The name a screen reader announces for an edit box: its caption label's
// text, and the window's title where it has none (the read-me box).
std::string_view accessibleNameOf(const WindowDefinition& window, const ControlDefinition& box);

// The system's colours, and whether they are a high-contrast scheme.
struct SystemColours {
  Rgb face{212, 208, 200};
  Rgb buttonText{0, 0, 0};
  Rgb window{255, 255, 255};
  Rgb windowText{0, 0, 0};
  bool highContrast = false;
};
struct DrawColours {
  Rgb text, background;
  friend bool operator==(DrawColours, DrawColours) = default;
};
// Labels black on the face colour, edit boxes black on their own colour;
// in a high-contrast scheme, whose face may be black, labels take the
// scheme's button text on its face and boxes its window colours.
DrawColours drawColoursOf(const ControlDefinition& control, const SystemColours& system);

// Where the system keeps no high-contrast flag (X11, Wayland), the GTK
// theme named in GTK_THEME says it: a theme whose name (before any
// ":variant") contains "HighContrast", in any case, is a high-contrast
// scheme, as GNOME's high-contrast setting picks one. "HighContrastInverse"
// (or the ":dark" variant) is white on black, the others black on white;
// labels, buttons and boxes all take the scheme's two colours. Any other
// name, or none, is the usual scheme: nothing.
std::optional<SystemColours> highContrastSchemeOfGtkTheme(std::string_view gtkTheme);

// The index of a control in its window's definition.
std::size_t indexOf(const WindowDefinition& window, const ControlDefinition& control);

}  // namespace orvandel
