// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace orvandel {

// The identity of each window of the program.
enum class WindowKey {
  MainWindow,
  HydraulicsWindow,
  DaubuissonWindow,
  CaoRuizhangWindow,
  LiFujunWindow,
  FormulaNotesWindow,
  AboutWindow,
};

inline constexpr WindowKey kAllWindowKeys[] = {
    WindowKey::MainWindow,    WindowKey::HydraulicsWindow,   WindowKey::DaubuissonWindow,
    WindowKey::CaoRuizhangWindow, WindowKey::LiFujunWindow,  WindowKey::FormulaNotesWindow,
    WindowKey::AboutWindow,
};

std::string_view windowKeyName(WindowKey key);

}  // namespace orvandel
