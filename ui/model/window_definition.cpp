// SPDX-License-Identifier: MIT
#include "ui/model/window_definition.h"

#include <array>
#include <cstdint>

namespace orvandel {

namespace {

// The control of `window` named by the text at `name`, when that control's
// own name lies at that very address.
const ControlDefinition* sameName(const WindowDefinition& window, std::size_t index,
                                  std::string_view name) {
  if (index >= window.controls.size()) return nullptr;
  const ControlDefinition& control = window.controls[index];
  return control.name.data() == name.data() && control.name.size() == name.size() ? &control
                                                                                  : nullptr;
}

}  // namespace

const ControlDefinition* findControl(const WindowDefinition& window, std::string_view name) {
  // The handlers name their boxes by the same literals as the definitions,
  // which the linker keeps once, and a click looks up a dozen boxes: the
  // places of the names last found, by window and address, answer most
  // lookups at once. A name at the same address is the same name, and the
  // names of a window are unique, so a remembered place is only taken when
  // the control there has this very name.
  struct Found {
    const WindowDefinition* window = nullptr;
    const char* name = nullptr;
    std::size_t index = 0;
  };
  constexpr std::size_t kPlaces = 64;
  thread_local std::array<Found, kPlaces> found;
  const auto key = reinterpret_cast<std::uintptr_t>(name.data()) ^
                   (reinterpret_cast<std::uintptr_t>(&window) >> 4);
  Found& place = found[(key ^ (key >> 7)) % kPlaces];
  if (place.window == &window && place.name == name.data()) {
    if (const ControlDefinition* control = sameName(window, place.index, name)) return control;
  }
  for (std::size_t k = 0; k < window.controls.size(); ++k) {
    if (const ControlDefinition* control = sameName(window, k, name)) {
      place = {&window, name.data(), k};
      return control;
    }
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
