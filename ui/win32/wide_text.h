// SPDX-License-Identifier: MIT
// Box texts are UTF-8 inside the program and UTF-16 in the Win32 API; the
// conversion names its code page (CP_UTF8), never the user's ANSI one.
#pragma once

#include <string>
#include <string_view>

namespace orvandel::win32 {

std::wstring wideText(std::string_view utf8);
std::string utf8Text(std::wstring_view wide);

}  // namespace orvandel::win32
