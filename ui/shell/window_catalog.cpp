// SPDX-License-Identifier: MIT
// Where each window key finds its definition.
#include "ui/calculators/cao_ruizhang_window.h"
#include "ui/calculators/daubuisson_window.h"
#include "ui/calculators/hydraulics_window.h"
#include "ui/calculators/li_fujun_window.h"
#include "ui/model/window_definition.h"
#include "ui/shell/about_window.h"
#include "ui/shell/formula_notes_window.h"
#include "ui/shell/main_window.h"

namespace orvandel {

const WindowDefinition& windowDefinition(WindowKey key) {
  switch (key) {
    case WindowKey::MainWindow: return shell::MainWindow;
    case WindowKey::HydraulicsWindow: return hydraulics::HydraulicsWindow;
    case WindowKey::DaubuissonWindow: return daubuisson::DaubuissonWindow;
    case WindowKey::CaoRuizhangWindow: return cao_ruizhang::CaoRuizhangWindow;
    case WindowKey::LiFujunWindow: return li_fujun::LiFujunWindow;
    case WindowKey::FormulaNotesWindow: return shell::FormulaNotesWindow;
    case WindowKey::AboutWindow: return shell::AboutWindow;
  }
  return shell::MainWindow;
}

}  // namespace orvandel
