// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace orvandel {

// Shown by the two calculators that compare the natural flow area A0m with
// the net area under the bridge Aj.
inline constexpr std::string_view kAreaError = "无桥天然断面过流面积必定大于有桥时的过流面积";
inline constexpr std::string_view kAreaErrorTitle = "错误！";

}  // namespace orvandel
