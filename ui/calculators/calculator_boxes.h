// SPDX-License-Identifier: MIT
// What every calculator's click does around its formula: read the required
// boxes in order and stop at the first empty one, and write each result
// rounded to three decimals.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/ieee_arithmetic.h"
#include "ui/model/window_operations.h"

namespace orvandel {

// The boxes of one calculator window, as its own header declares them.
struct CalculatorBoxes {
  WindowKey key;
  // The boxes the click reads, in reading order; a read-only one among them
  // keeps the text its definition gives it.
  std::span<const std::string_view> inputs;
  // The boxes a successful click writes, in the order it writes them; an
  // input box among them is rewritten with the value the click used.
  std::span<const std::string_view> outputs;
};

inline constexpr std::string_view kEmptyInputWarning = "参数不能为空，请将参数输入完整再点击计算";
inline constexpr std::string_view kEmptyInputWarningTitle = "警告！！！";

// The tolerance of the plausibility tests: the double nearest 1e-7.
inline constexpr double kPlausibilityMargin = 1e-7;

// Reads one required box into `text`; when it is empty, shows the warning
// owned by the window and gives false.
bool readRequiredBox(WindowOperations& ui, WindowKey window, std::string_view box,
                     std::string& text);

// Reads the boxes in the given order; at the first empty one the warning is
// shown (once) and nothing is returned.
template <std::size_t N>
std::optional<std::array<std::string, N>> readRequiredBoxes(
    WindowOperations& ui, WindowKey window, const std::array<std::string_view, N>& boxes) {
  std::optional<std::array<std::string, N>> texts(std::in_place);
  for (std::size_t k = 0; k < N; ++k) {
    if (!readRequiredBox(ui, window, boxes[k], (*texts)[k])) return std::nullopt;
  }
  return texts;
}

// A box text as the single the formulas take.
single inputSingle(std::string_view text);

// True when a − b, as the doubles that parsing gives, exceeds the margin;
// false as well when the difference is not a number.
bool exceedsByMargin(std::string_view a, std::string_view b);

// Writes the single widened, rounded half away from zero to three decimals
// and formatted with 13 significant digits.
void writeResult(WindowOperations& ui, WindowKey window, std::string_view box, single value);

// writeResult for each box in order, with the value in the same place; the
// two lists must be of one length.
template <std::size_t N>
void writeResults(WindowOperations& ui, WindowKey window,
                  const std::array<std::string_view, N>& boxes, const single (&values)[N]) {
  for (std::size_t k = 0; k < N; ++k) writeResult(ui, window, boxes[k], values[k]);
}

}  // namespace orvandel
