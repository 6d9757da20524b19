// SPDX-License-Identifier: MIT
// The program's icon, from the executable's resources.
#pragma once

#include <windows.h>

namespace orvandel::win32 {

// The icon at the size, or null when the executable carries none.
HICON programIcon(int size);

}  // namespace orvandel::win32
