// SPDX-License-Identifier: MIT
// The four calculators as the command line names them: each input option
// with the box it fills, each output with the box it is read from.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "ui/calculators/calculator_boxes.h"
#include "ui/model/window_operations.h"

namespace orvandel::cli {

enum class MethodId { Hydraulics, Daubuisson, CaoRuizhang, LiFujun };

struct InputDefinition {
  std::string_view option;  // "sum-b": the option --sum-b and the CSV column
  std::string_view box;     // the edit box it fills
  std::string_view symbol;  // "∑b"
  std::string_view name;    // Chinese name
  std::string_view unit;    // "" when the quantity has none
};

// An output read from a box, or (box empty) one the command line adds.
struct OutputDefinition {
  std::string_view column;  // "dZ", "Vm_calc", …
  std::string_view box;
  std::string_view symbol;
  std::string_view name;
  std::string_view unit;
};

struct MethodDefinition {
  MethodId id;
  std::string_view name;   // "li-fujun"
  std::string_view title;  // the window's title
  WindowKey window;
  WindowRoutine click;
  const CalculatorBoxes* boxes;             // as the window's header declares them
  std::span<const InputDefinition> inputs;  // in the window's box order
  std::span<const OutputDefinition> outputs;
};

std::span<const MethodDefinition> allMethods();
const MethodDefinition& method(MethodId id);
const MethodDefinition* findMethod(std::string_view name);

// The window's initial text of an input box, when it has one (α, ξ, η).
std::optional<std::string_view> initialText(const MethodDefinition& method,
                                            const InputDefinition& input);

// The index of an input by option name, or -1.
int inputIndex(const MethodDefinition& method, std::string_view option);

inline constexpr std::string_view kPassesColumn = "passes";
inline constexpr std::string_view kRootColumn = "dZ_root";
inline constexpr std::string_view kAdoptedColumn = "dZ_adopted";
inline constexpr std::string_view kAdoptedKindColumn = "adopted";

// The most inputs a method has (the practical-hydraulics formula's six).
inline constexpr std::size_t kMostInputs = 6;

// Which of the practical-hydraulics formula's two values a report adopts.
enum class Adopt { Root, Window };

}  // namespace orvandel::cli
