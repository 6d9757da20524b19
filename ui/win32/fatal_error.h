// SPDX-License-Identifier: MIT
// The run-time error box and the end of the program.
#pragma once

#include <string_view>

namespace orvandel::win32 {

// The box without owner, titled "错误", with the error icon, then the end of
// the program with exit status −1.
[[noreturn]] void fatalError(std::string_view message);

}  // namespace orvandel::win32
