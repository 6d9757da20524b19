// SPDX-License-Identifier: MIT
// Every window of the program in one table: its key, its name and its
// definition. The list of keys, the names and the lookup of a definition
// are all read from it.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "ui/calculators/calculator_rows.h"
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

// In the order of the keys, so that a key's row is found by its value: the
// main window, the calculators from their rows, then the notes and the
// read-me window.
inline constexpr auto kWindowCatalog = [] {
  std::array<WindowCatalogRow, kCalculatorCount + 3> rows{};
  std::size_t n = 0;
  rows[n++] = {WindowKey::MainWindow, "MainWindow", &shell::MainWindow};
  for (const CalculatorRow& calculator : kCalculatorRows) {
    rows[n++] = {calculator.key, calculator.catalogueName, calculator.definition};
  }
  rows[n++] = {WindowKey::FormulaNotesWindow, "FormulaNotesWindow", &shell::FormulaNotesWindow};
  rows[n++] = {WindowKey::AboutWindow, "AboutWindow", &shell::AboutWindow};
  return rows;
}();

constexpr bool everyKeyHasItsRow() {
  if (std::size(kWindowCatalog) != static_cast<std::size_t>(WindowKey::Count)) return false;
  for (std::size_t k = 0; k < std::size(kWindowCatalog); ++k) {
    if (kWindowCatalog[k].key != static_cast<WindowKey>(k)) return false;
  }
  return true;
}
static_assert(everyKeyHasItsRow(),
              "each window key needs its row (a calculator's in kCalculatorRows), in key order");

// Every window key, in the catalogue's order.
inline constexpr std::array<WindowKey, std::size(kWindowCatalog)> kAllWindowKeys = [] {
  std::array<WindowKey, std::size(kWindowCatalog)> keys{};
  for (std::size_t k = 0; k < keys.size(); ++k) keys[k] = kWindowCatalog[k].key;
  return keys;
}();

}  // namespace orvandel
