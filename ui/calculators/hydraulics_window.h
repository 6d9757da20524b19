// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string_view>

#include "ui/calculators/calculator_boxes.h"
#include "ui/model/window_definition.h"

namespace orvandel::hydraulics {

// ΔZ = (α·V² / 2g) · [ (B / (ξ·∑b))² − (h / (h + ΔZ))² ] by the guess loop.
extern const WindowDefinition HydraulicsWindow;

void onCalculateClicked(WindowOperations& ui);

// The boxes the click reads, in reading order: α, ξ, B, V, h, ∑b, and g,
// which is read-only and must hold a text though it is never read as a number.
inline constexpr std::array<std::string_view, 7> kInputBoxes = {
    "编辑框1", "编辑框2", "编辑框3", "编辑框4", "编辑框5", "编辑框6", "编辑框7"};
// The box a successful click writes: ΔZ.
inline constexpr std::array<std::string_view, 1> kOutputBoxes = {"编辑框8"};
inline constexpr CalculatorBoxes kBoxes{WindowKey::HydraulicsWindow, kInputBoxes, kOutputBoxes};

}  // namespace orvandel::hydraulics
