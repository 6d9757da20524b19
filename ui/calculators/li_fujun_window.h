// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string_view>

#include "ui/calculators/calculator_boxes.h"
#include "ui/model/window_definition.h"

namespace orvandel::li_fujun {

// ΔZ = 1.82 / √(R − 1) · (K·Vm² − V0m²) / 2g with K fixed at 0.9.
extern const WindowDefinition LiFujunWindow;

void onCalculateClicked(WindowOperations& ui);

// The boxes the click reads, in reading order: Q, Aj and A0m.
inline constexpr std::array<std::string_view, 3> kInputBoxes = {"编辑框3", "编辑框4", "编辑框9"};
// The boxes a successful click writes, in this order: R, K, Vm, V0m, ΔZ,
// and A0m rounded.
inline constexpr std::array<std::string_view, 6> kOutputBoxes = {"编辑框1", "编辑框2", "编辑框6",
                                                                 "编辑框7", "编辑框8", "编辑框9"};
inline constexpr CalculatorBoxes kBoxes{WindowKey::LiFujunWindow, kInputBoxes, kOutputBoxes};

}  // namespace orvandel::li_fujun
