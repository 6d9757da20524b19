// SPDX-License-Identifier: MIT
// The floor of a window's opening on Windows: a window with the same menu,
// controls and pictures as a definition, made of the standard EDIT, STATIC
// and BUTTON controls in their default colours, each in the font of its
// definition, with none of the binding's keys, colours, names or scaling.
#pragma once

#include <windows.h>

#include "ui/model/window_definition.h"

namespace orvandel::bench {

// Shown and painted when it returns; the caller destroys it with
// destroyPlainWin32Form.
HWND openPlainWin32Form(const WindowDefinition& definition);
void destroyPlainWin32Form(HWND form);

}  // namespace orvandel::bench
