// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace orvandel {

// The identity of each window of the program. The window catalogue
// (ui/shell/window_catalog.h) holds one row for each key.
enum class WindowKey {
  MainWindow,
  HydraulicsWindow,
  DaubuissonWindow,
  CaoRuizhangWindow,
  LiFujunWindow,
  FormulaNotesWindow,
  AboutWindow,
  // Not a window: the number of keys above, which the catalogue checks
  // at compile time that it has a row for.
  Count,
};

// The key's name in the catalogue, as tests, the development program and
// the accessibility tree know the window.
std::string_view windowKeyName(WindowKey key);

}  // namespace orvandel
