// SPDX-License-Identifier: MIT
// The calculators' boxes, for whatever goes through them all.
#pragma once

#include <array>

#include "ui/calculators/calculator_boxes.h"
#include "ui/calculators/calculator_rows.h"

namespace orvandel {

// In the order of the main window's menu.
inline constexpr std::array<CalculatorBoxes, kCalculatorCount> kCalculators = [] {
  std::array<CalculatorBoxes, kCalculatorCount> boxes{};
  for (std::size_t k = 0; k < kCalculatorCount; ++k) boxes[k] = kCalculatorRows[k].boxes;
  return boxes;
}();

}  // namespace orvandel
