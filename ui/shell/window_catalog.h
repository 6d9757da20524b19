// SPDX-License-Identifier: MIT
// Every window of the program in one table: its key, its name and its
// definition. The list of keys, the names and the lookup of a definition
// are all read from it.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "ui/calculators/cao_ruizhang_window.h"
#include "ui/calculators/daubuisson_window.h"
#include "ui/calculators/hydraulics_window.h"
#include "ui/calculators/li_fujun_window.h"
#include "ui/model/window_definition.h"
#include "ui/shell/about_window.h"
#include "ui/shell/formula_notes_window.h"
#include "ui/shell/main_window.h"

namespace orvandel {

struct WindowCatalogRow {
  WindowKey key;
  std::string_view name;
  const WindowDefinition* definition;
};

// In the order of the keys, so that a key's row is found by its value.
inline constexpr WindowCatalogRow kWindowCatalog[] = {
    {WindowKey::MainWindow, "MainWindow", &shell::MainWindow},
    {WindowKey::HydraulicsWindow, "HydraulicsWindow", &hydraulics::HydraulicsWindow},
    {WindowKey::DaubuissonWindow, "DaubuissonWindow", &daubuisson::DaubuissonWindow},
    {WindowKey::CaoRuizhangWindow, "CaoRuizhangWindow", &cao_ruizhang::CaoRuizhangWindow},
    {WindowKey::LiFujunWindow, "LiFujunWindow", &li_fujun::LiFujunWindow},
    {WindowKey::FormulaNotesWindow, "FormulaNotesWindow", &shell::FormulaNotesWindow},
    {WindowKey::AboutWindow, "AboutWindow", &shell::AboutWindow},
};

constexpr bool everyKeyHasItsRow() {
  if (std::size(kWindowCatalog) != static_cast<std::size_t>(WindowKey::Count)) return false;
  for (std::size_t k = 0; k < std::size(kWindowCatalog); ++k) {
    if (kWindowCatalog[k].key != static_cast<WindowKey>(k)) return false;
  }
  return true;
}
static_assert(everyKeyHasItsRow(), "kWindowCatalog needs one row per window key, in key order");

// Every window key, in the catalogue's order.
inline constexpr std::array<WindowKey, std::size(kWindowCatalog)> kAllWindowKeys = [] {
  std::array<WindowKey, std::size(kWindowCatalog)> keys{};
  for (std::size_t k = 0; k < keys.size(); ++k) keys[k] = kWindowCatalog[k].key;
  return keys;
}();

}  // namespace orvandel
