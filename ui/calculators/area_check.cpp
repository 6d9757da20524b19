// SPDX-License-Identifier: MIT
#include "ui/calculators/area_check.h"

#include "ui/calculators/calculator_boxes.h"

namespace orvandel {

// Turns the margin comparison into a message box and a result; a difference that is not a number
// also brings the message.
bool checkAreasOrShowError(WindowOperations& ui, WindowKey window, std::string_view a0mText,
                           std::string_view ajText) {
  if (exceedsByMargin(a0mText, ajText)) return true;
  ui.showMessage(kAreaError, kAreaErrorTitle, window);
  return false;
}

}  // namespace orvandel
