// SPDX-License-Identifier: MIT
#pragma once

#include "ui/model/window_definition.h"

namespace orvandel::daubuisson {

// ΔZ = η · (Vm² − V²), with the table of η below the inputs.
extern const WindowDefinition DaubuissonWindow;

void onCalculateClicked(WindowOperations& ui);

inline constexpr std::string_view kVelocityError =
    "有桥墩过流面积减小桥梁下流速肯定会大于桥前流速，请重新输入！";
inline constexpr std::string_view kVelocityErrorTitle = "错误";

}  // namespace orvandel::daubuisson
