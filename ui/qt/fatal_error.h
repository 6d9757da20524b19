// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace orvandel {

// Shows the run-time error box (no owner, titled "错误", the error icon and
// one OK button) and ends the program with exit status −1 once it has been
// dismissed.
[[noreturn]] void fatalError(std::string_view message);

}  // namespace orvandel
