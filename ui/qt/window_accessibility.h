// SPDX-License-Identifier: MIT
#pragma once

namespace orvandel {

// Gives the program's windows their accessible roles: a frame for windows
// opened without the modal part, a dialog for modal ones. Safe to call more
// than once.
void installWindowAccessibility();

}  // namespace orvandel
