// SPDX-License-Identifier: MIT
#pragma once

namespace orvandel {

// Treats a window whose native window another X client destroyed as
// closed: it is closed as by its close button, so that a modal window
// re-enables the windows it disabled and its nested loop ends, and a
// message box returns. Safe to call more than once; does nothing off X.
void watchForLostNativeWindows();

}  // namespace orvandel
