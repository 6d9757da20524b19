// SPDX-License-Identifier: MIT
// The checks of the calculator windows and the shell windows: the worked
// examples typed with keys into the focused box, the warnings, modality,
// the tab order, and the read-me box's face.
#pragma once

#include <windows.h>

#include "ui/model/window_key.h"

namespace orvandel::e2e {

// Each calculator's first worked example of tests/support/worked_examples.tsv,
// its window opened from the menu.
void runWorkedExamples(HWND main);
// Opens a shell window from the menu, checks it, and closes it with Esc.
void openAndClose(HWND main, WindowKey key);
// The read-me box's running hand gives way to the default face while it
// holds typed or pasted characters the face lacks.
void checkReadMeFaceFollowsText(HWND main);

}  // namespace orvandel::e2e
