// SPDX-License-Identifier: MIT
#include "ui/calculators/calculator_boxes.h"

#include "core/box_text.h"
#include "core/format_number.h"
#include "core/parse_number.h"

namespace orvandel {

// Carries values between a window's boxes and the formulas: text comes in through readRequiredBox
// and is parsed by inputSingle, and results go out through writeResult.
bool readRequiredBox(WindowOperations& ui, WindowKey window, std::string_view box,
                     std::string& text) {
  text = ui.readText(window, box);
  if (isEmptyText(text)) {
    ui.showMessage(kEmptyInputWarning, kEmptyInputWarningTitle, window);
    return false;
  }
  return true;
}

single inputSingle(std::string_view text) { return toSingle(parseNumber(text)); }

bool exceedsByMargin(std::string_view a, std::string_view b) {
  // The comparison is strict, so a difference equal to the margin does not pass.
  return parseNumber(a) - parseNumber(b) > kPlausibilityMargin;
}

void writeResult(WindowOperations& ui, WindowKey window, std::string_view box, single value) {
  char text[kLongestDoubleText];
  const std::size_t length = formatThreeDecimals(static_cast<double>(value), text);
  // The returned length bounds the view, so no terminating zero is needed.
  ui.writeText(window, box, std::string_view(text, length));
}

}  // namespace orvandel
