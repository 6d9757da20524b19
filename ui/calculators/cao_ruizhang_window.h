// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string_view>

#include "ui/calculators/calculator_boxes.h"
#include "ui/model/window_definition.h"

namespace orvandel::cao_ruizhang {

// ΔZ = K / 2g · (Vm² − V0m²), showing K, Kp, Vm and V0m on the way.
extern const WindowDefinition CaoRuizhangWindow;

void onCalculateClicked(WindowOperations& ui);

// The boxes the click reads, in reading order: Qp, Aj, D50 and A0m.
inline constexpr std::array<std::string_view, 4> kInputBoxes = {"编辑框3", "编辑框4", "编辑框5",
                                                                "编辑框9"};
// The boxes a successful click writes, in this order: K, Kp, Vm, V0m, ΔZ,
// and A0m rounded.
inline constexpr std::array<std::string_view, 6> kOutputBoxes = {"编辑框1", "编辑框2", "编辑框6",
                                                                 "编辑框7", "编辑框8", "编辑框9"};
inline constexpr CalculatorBoxes kBoxes{WindowKey::CaoRuizhangWindow, kInputBoxes, kOutputBoxes};

}  // namespace orvandel::cao_ruizhang
