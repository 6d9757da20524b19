// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string_view>

#include "ui/calculators/calculator_boxes.h"
#include "ui/model/window_definition.h"

namespace orvandel::daubuisson {

// ΔZ = η · (Vm² − V²), with the table of η below the inputs.
extern const WindowDefinition DaubuissonWindow;

void onCalculateClicked(WindowOperations& ui);

// The boxes the click reads, in reading order: η, Vm and V.
inline constexpr std::array<std::string_view, 3> kInputBoxes = {"编辑框1", "编辑框2", "编辑框3"};
// The box a successful click writes: ΔZ.
inline constexpr std::array<std::string_view, 1> kOutputBoxes = {"编辑框8"};
inline constexpr CalculatorBoxes kBoxes{WindowKey::DaubuissonWindow, kInputBoxes, kOutputBoxes};

inline constexpr std::string_view kVelocityError =
    "有桥墩过流面积减小桥梁下流速肯定会大于桥前流速，请重新输入！";
inline constexpr std::string_view kVelocityErrorTitle = "错误";

}  // namespace orvandel::daubuisson
