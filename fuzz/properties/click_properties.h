// SPDX-License-Identifier: MIT
// The property of every calculator's click: it either shows exactly one
// message and writes nothing, or shows none and writes every output box
// with a result text.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/calculators/calculators.h"

namespace orvandel::hardening {

// The input boxes a person types into, in reading order: the read-only ones
// keep the text of their definition.
std::vector<std::string_view> typedInputs(const CalculatorBoxes& window);

// Opens the window in the in-memory window system, types `texts` into its
// typed input boxes (a missing text leaves the box empty), clicks "计算" and
// checks the outcome. Returns an empty string when the property holds.
std::string checkCalculatorClick(const CalculatorBoxes& window, std::span<const std::string> texts);

}  // namespace orvandel::hardening
