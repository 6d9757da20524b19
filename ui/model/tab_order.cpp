// SPDX-License-Identifier: MIT
#include "ui/model/tab_order.h"

#include "core/portable/stable_sort.h"

namespace orvandel {

bool isTabStop(const ControlDefinition& control) {
  return control.enabled &&
         (control.kind == ControlKind::EditBox || control.kind == ControlKind::Button);
}

std::vector<const ControlDefinition*> tabOrder(const WindowDefinition& window) {
  std::vector<const ControlDefinition*> order;
  for (const ControlDefinition& control : window.controls) {
    if (isTabStop(control)) order.push_back(&control);
  }
  // Stable, so that controls at the same place keep their definition order.
  stableSort(order, [](const ControlDefinition* a, const ControlDefinition* b) {
    return a->top != b->top ? a->top < b->top : a->left < b->left;
  });
  return order;
}

}  // namespace orvandel
