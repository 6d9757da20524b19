// SPDX-License-Identifier: MIT
// Message boxes whose one button reads "确定" whatever the display language.
#pragma once

#include <windows.h>

#include <string_view>

namespace orvandel::win32 {

// MessageBoxW with the given style; the OK button is renamed while the box
// activates. Without an owner the box is modal to every window of the thread.
void messageBox(HWND owner, std::string_view text, std::string_view title, UINT style);

// The run-time error box (no owner, titled "错误", the error icon), then the
// end of the program with exit status −1.
[[noreturn]] void fatalError(std::string_view message);

}  // namespace orvandel::win32
