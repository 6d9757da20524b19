// SPDX-License-Identifier: MIT
// The colours of labels and edit boxes: the classic ones of the window
// definitions, or the system's high-contrast scheme while one is on.
#pragma once

#include <windows.h>

#include <optional>

#include "ui/binding/window_rules.h"
#include "ui/model/window_definition.h"

namespace orvandel::win32 {

// The system's colours now, high contrast as SPI_GETHIGHCONTRAST says.
SystemColours systemColours();

// Sets the text and background colours of the control's device context
// (WM_CTLCOLORSTATIC, WM_CTLCOLOREDIT) and gives the brush to fill it with.
HBRUSH paintColours(HDC dc, const ControlDefinition& control, bool controlEnabled);

// Under Wine SPI_GETHIGHCONTRAST stays off whatever the prefix's registry
// says; its tests tell the binding that the scheme they set is one.
void assumeHighContrastForTests(std::optional<bool> on);

// The brushes made for colours, released when the binding goes.
void releaseColourBrushes();

}  // namespace orvandel::win32
