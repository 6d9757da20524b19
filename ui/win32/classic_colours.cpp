// SPDX-License-Identifier: MIT
#include "ui/win32/classic_colours.h"

#include <utility>
#include <vector>

namespace orvandel::win32 {

namespace {

// Picks the colours for labels and edit boxes and hands out the matching brushes. paintColours
// reads the system colours afresh at each call, lets drawColoursOf choose between them and the
// control's own, and sets the result on the device context. Brushes come from a process-wide cache
// that grows by one per new colour until releaseColourBrushes empties it.
std::optional<bool> assumedHighContrast;
std::vector<std::pair<COLORREF, HBRUSH>> brushes;

Rgb rgbOf(COLORREF colour) { return {GetRValue(colour), GetGValue(colour), GetBValue(colour)}; }
COLORREF colourOf(Rgb rgb) { return RGB(rgb.red, rgb.green, rgb.blue); }

// One brush per colour, for every window of the process.
HBRUSH brushOf(COLORREF colour) {
  for (const auto& [known, brush] : brushes) {
    if (known == colour) return brush;
  }
  HBRUSH brush = CreateSolidBrush(colour);
  brushes.emplace_back(colour, brush);
  return brush;
}

bool highContrastOn() {
  if (assumedHighContrast) return *assumedHighContrast;
  HIGHCONTRASTW contrast{};
  contrast.cbSize = sizeof contrast;
  // A failed query counts as high contrast off.
  return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
         (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

}  // namespace

SystemColours systemColours() {
  return {rgbOf(GetSysColor(COLOR_BTNFACE)), rgbOf(GetSysColor(COLOR_BTNTEXT)),
          rgbOf(GetSysColor(COLOR_WINDOW)), rgbOf(GetSysColor(COLOR_WINDOWTEXT)), highContrastOn()};
}

HBRUSH paintColours(HDC dc, const ControlDefinition& control, bool controlEnabled) {
  const DrawColours colours = drawColoursOf(control, systemColours());
  SetBkColor(dc, colourOf(colours.background));
  SetBkMode(dc, OPAQUE);
  // A disabled box keeps the system's grey text.
  if (control.kind != ControlKind::EditBox || controlEnabled) {
    SetTextColor(dc, colourOf(colours.text));
  }
  // The cache keeps ownership of the brush; a caller that deleted it would leave a dead handle for
  // the next control of that colour.
  return brushOf(colourOf(colours.background));
}

void assumeHighContrastForTests(std::optional<bool> on) { assumedHighContrast = on; }

void releaseColourBrushes() {
  for (const auto& [colour, brush] : brushes) DeleteObject(brush);
  // Clearing the list lets a later paint create new brushes instead of finding deleted ones.
  brushes.clear();
}

}  // namespace orvandel::win32
