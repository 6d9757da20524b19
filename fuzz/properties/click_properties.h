// SPDX-License-Identifier: MIT
// The property of every calculator's click: it either shows exactly one
// message and writes nothing, or shows none and writes every output box
// with a result text.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/model/window_key.h"

namespace orvandel::hardening {

struct CalculatorBoxes {
  WindowKey key;
  std::vector<std::string_view> inputs;    // the boxes a person types into, in reading order
  std::vector<std::string_view> outputs;   // the boxes a successful click writes
};

// The four calculator windows.
const std::vector<CalculatorBoxes>& calculators();

// Opens the window in the in-memory window system, types `texts` into its
// input boxes (a missing text leaves the box empty), clicks "计算" and
// checks the outcome. Returns an empty string when the property holds.
std::string checkCalculatorClick(const CalculatorBoxes& window, std::span<const std::string> texts);

}  // namespace orvandel::hardening
