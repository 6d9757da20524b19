// SPDX-License-Identifier: MIT
// The six operations through which the program reaches the window system.
// Menu commands and click handlers take this interface, never the toolkit.
#pragma once

#include <string>
#include <string_view>

#include "ui/model/window_key.h"

namespace orvandel {

class FormulaSteps;

class WindowOperations {
 public:
  virtual ~WindowOperations() = default;

  // Creates the window from its definition and shows it; false when the
  // toolkit refuses the window or one of its controls.
  virtual bool openWindow(WindowKey key) = 0;

  // The same, then disables every other open window and returns only when
  // this one has been closed (true), or at once with false.
  virtual bool openModal(WindowKey key) = 0;

  // Dispatches events until no window of the program is open.
  virtual void runEventLoop() = 0;

  // The current text of an edit box of an open window.
  virtual std::string readText(WindowKey window, std::string_view control) = 0;

  // Replaces the whole text of an edit box of an open window, enabled or not.
  virtual void writeText(WindowKey window, std::string_view control, std::string_view text) = 0;

  // A modal box with the text, the title and one OK button, owned by `owner`
  // while that window is open; returns when it has been dismissed.
  virtual void showMessage(std::string_view text, std::string_view title, WindowKey owner) = 0;

  // Where a click reports the steps of its formula, for a window system
  // that keeps them; none by default. Reporting changes no result.
  virtual FormulaSteps* formulaSteps() { return nullptr; }

  static constexpr std::string_view kDefaultMessageTitle = "信息：";
};

// The fatal error of every window system when an operation names a window
// that is not open.
inline constexpr std::string_view kWindowNotLoaded = "指定窗口尚未载入";

// Command routines of menu entries and click handlers of buttons.
using WindowRoutine = void (*)(WindowOperations&);

}  // namespace orvandel
