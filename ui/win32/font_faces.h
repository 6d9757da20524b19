// SPDX-License-Identifier: MIT
// The GDI description of a control's font: the face, character height,
// weight and character set that a FontSpec stands for on Windows. The
// binding makes its fonts from it, and so does the plain form that its
// openings are measured against, so that both draw the same text.
#pragma once

#include <windows.h>

#include "ui/binding/window_rules.h"
#include "ui/model/window_definition.h"

namespace orvandel::win32 {

// The height is the FontSpec's character height scaled by dpi/96. The running
// hand names the carried face, which this registers with GDI at its first use.
LOGFONTW logicalFontOf(const FontSpec& spec, int dpi);
// The same with the character height scaled as a window's layout is.
LOGFONTW logicalFontOf(const FontSpec& spec, LayoutScale scale);

}  // namespace orvandel::win32
