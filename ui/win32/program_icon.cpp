// SPDX-License-Identifier: MIT
#include "ui/win32/program_icon.h"

namespace orvandel::win32 {

namespace {
// Loads the executable's icon at the requested size; LR_SHARED leaves the handle with the system,
// so callers must not destroy it.
constexpr int kProgramIconResource = 1;
}  // namespace

HICON programIcon(int size) {
  return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr),
                                       MAKEINTRESOURCEW(kProgramIconResource), IMAGE_ICON, size,
                                       size, LR_DEFAULTCOLOR | LR_SHARED));
}

}  // namespace orvandel::win32
