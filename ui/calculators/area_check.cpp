// SPDX-License-Identifier: MIT
#include "area_check.h"

#include "ui/calculators/calculator_boxes.h"

namespace orvandel {

bool naturalAreaExceedsBridgeArea(WindowOperations& ui, WindowKey window, std::string_view a0m,
                                  std::string_view aj) {
  if (exceedsByMargin(a0m, aj)) return true;
  ui.showMessage(kAreaError, kAreaErrorTitle, window);
  return false;
}

}  // namespace orvandel
