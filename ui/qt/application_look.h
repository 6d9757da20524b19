// SPDX-License-Identifier: MIT
#pragma once

namespace orvandel {

// Makes the running QApplication look the same on every desktop: the Fusion
// style with the classic palette, the Simplified Chinese user-interface font,
// Qt's own texts in Simplified Chinese and the program icon. Safe to call
// more than once.
void installApplicationLook();

}  // namespace orvandel
