// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "ui/model/window_operations.h"

namespace orvandel {

// Shown by the two calculators that compare the natural flow area A0m with
// the net area under the bridge Aj.
inline constexpr std::string_view kAreaError = "无桥天然断面过流面积必定大于有桥时的过流面积";
inline constexpr std::string_view kAreaErrorTitle = "错误！";

// True when the natural area A0m exceeds the bridge area Aj by more than the
// margin, as the doubles that parsing gives; otherwise shows the area error
// owned by the window and gives false.
bool checkAreasOrShowError(WindowOperations& ui, WindowKey window, std::string_view a0mText,
                           std::string_view ajText);

}  // namespace orvandel
