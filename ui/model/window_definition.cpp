// SPDX-License-Identifier: MIT
#include "ui/model/window_definition.h"

namespace orvandel {

const ControlDefinition* findControl(const WindowDefinition& window, std::string_view name) {
  // The handlers name their boxes by the same literals as the definitions,
  // which the linker keeps once: a name at the same address is the same
  // name, found without comparing a byte. A click looks up a dozen boxes.
  for (const ControlDefinition& control : window.controls) {
    if (control.name.data() == name.data() && control.name.size() == name.size()) return &control;
  }
  // Otherwise by content. The names of a window share their first bytes
  // (编辑框1, 编辑框2): the last byte tells most of them apart at once.
  for (const ControlDefinition& control : window.controls) {
    if (control.name.size() == name.size() &&
        (name.empty() || control.name.back() == name.back()) && control.name == name) {
      return &control;
    }
  }
  return nullptr;
}

}  // namespace orvandel
