// SPDX-License-Identifier: MIT
// Message boxes whose one button reads "确定" whatever the display language.
#pragma once

#include <windows.h>

#include <string_view>

namespace orvandel::win32 {

// MessageBoxW with the given style; the box's own OK button is renamed as
// the box first activates, and no other window is touched. Without an owner
// the box is modal to every window of the thread.
void messageBox(HWND owner, std::string_view text, std::string_view title, UINT style);

}  // namespace orvandel::win32
