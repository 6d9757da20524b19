// SPDX-License-Identifier: MIT
// The calculators as the command line names them, from their rows: each
// input option with the box it fills, each output with the box it is read
// from.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "ui/calculators/calculator_rows.h"

namespace orvandel::cli {

using MethodDefinition = CalculatorRow;

std::span<const MethodDefinition> allMethods();
const MethodDefinition* findMethod(std::string_view name);

// The method's place in allMethods().
std::size_t methodIndex(const MethodDefinition& method);

// Whether the method has two values: the window's and its equation's
// converged root, of which a report adopts one.
inline bool hasTwoValues(const MethodDefinition& method) { return method.convergedRoot != nullptr; }

// The window's initial text of an input box, when it has one (α, ξ, η).
std::optional<std::string_view> initialText(const MethodDefinition& method,
                                            const InputDefinition& input);

// The index of an input by option name, or -1.
int inputIndex(const MethodDefinition& method, std::string_view option);

// The most inputs a method has (the practical-hydraulics formula's six).
inline constexpr std::size_t kMostInputs = [] {
  std::size_t most = 0;
  for (const CalculatorRow& row : kCalculatorRows) most = std::max(most, row.inputs.size());
  return most;
}();

// Which of a two-valued method's values a report adopts.
enum class Adopt { Root, Window };

}  // namespace orvandel::cli
