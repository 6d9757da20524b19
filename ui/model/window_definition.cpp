// SPDX-License-Identifier: MIT
#include "ui/model/window_definition.h"

namespace orvandel {

const ControlDefinition* findControl(const WindowDefinition& window, std::string_view name) {
  for (const ControlDefinition& control : window.controls) {
    if (control.name == name) return &control;
  }
  return nullptr;
}

}  // namespace orvandel
