// SPDX-License-Identifier: MIT
// The order in which Tab moves the focus, the same for every binding.
#pragma once

#include <vector>

#include "ui/model/window_definition.h"

namespace orvandel {

// Whether the control takes the focus by Tab: enabled edit boxes (read-only
// ones included) and enabled buttons.
bool isTabStop(const ControlDefinition& control);

// The window's tab stops top to bottom, left to right on one row. Tab goes
// forward, Shift+Tab back, both wrap around; the first has the focus when
// the window opens. Empty when the window has no tab stop.
std::vector<const ControlDefinition*> tabOrder(const WindowDefinition& window);

}  // namespace orvandel
