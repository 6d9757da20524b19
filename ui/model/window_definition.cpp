// SPDX-License-Identifier: MIT
#include "window_definition.h"

namespace orvandel {

const ControlDefinition* findControl(const WindowDefinition& window, std::string_view name) {
  for (const ControlDefinition& control : window.controls) {
    if (control.name == name) return &control;
  }
  return nullptr;
}

std::string_view windowKeyName(WindowKey key) {
  switch (key) {
    case WindowKey::MainWindow: return "MainWindow";
    case WindowKey::HydraulicsWindow: return "HydraulicsWindow";
    case WindowKey::DaubuissonWindow: return "DaubuissonWindow";
    case WindowKey::CaoRuizhangWindow: return "CaoRuizhangWindow";
    case WindowKey::LiFujunWindow: return "LiFujunWindow";
    case WindowKey::FormulaNotesWindow: return "FormulaNotesWindow";
    case WindowKey::AboutWindow: return "AboutWindow";
  }
  return "?";
}

}  // namespace orvandel
