// SPDX-License-Identifier: MIT
// The six window operations on a web page's document. The window rules are
// those of every binding (ui/binding/bound_window_system.h); this binding
// asks the page's script (ui/web/page_windows.js) to build, show, enable and
// remove the windows, and runs the program's loops as one event pump: every
// loop, nested or not, waits for the page's next event on the same stack,
// suspended in between (emscripten's Asyncify), so a click handler that
// opens a modal window or a message box returns only when it has closed.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "ui/binding/bound_window_system.h"
#include "ui/model/window_definition.h"

namespace orvandel {

class WebWindowSystem final : public BoundWindowSystem {
 public:
  explicit WebWindowSystem(WindowLookup lookup = windowDefinition);
  ~WebWindowSystem() override;

  // The binding whose windows the page shows, for the page's reports.
  static WebWindowSystem* current();

  // The run-time error box, then the end of the program.
  [[noreturn]] void endWithFatalError(std::string_view message) { fatal(message); }

 protected:
  // The page's viewport in CSS pixels at 96 DPI: the browser scales by the
  // device pixel ratio and the reader's zoom itself.
  Screen screen() const override;
  std::unique_ptr<OpenWindow> createNative(const WindowDefinition& definition,
                                           const Placement& placement, bool modal,
                                           OpenWindow* owner) override;
  void showNative(OpenWindow& window) override;
  void destroyNative(OpenWindow& window) override;
  void enableNative(OpenWindow& window, bool enabled) override;
  bool isNativeMinimized(const OpenWindow& window) const override;
  void restoreNative(OpenWindow& window) override;
  void raiseNative(OpenWindow& window) override;
  void runNestedLoop(WindowKey window) override;
  void runNativeLoop() override;
  void quitNativeLoop() override;
  std::string readNative(OpenWindow& window, const ControlDefinition& box) override;
  void writeNative(OpenWindow& window, const ControlDefinition& box,
                   std::string_view text) override;
  void showNativeMessage(OpenWindow* owner, std::string_view text, std::string_view title) override;
  void focusNative(OpenWindow& window, const ControlDefinition& control, bool selectText) override;
  const ControlDefinition* nativeFocus(const OpenWindow& window) const override;
  [[noreturn]] void fatal(std::string_view message) override;

 private:
  // Waits for the page's next event and runs it: a button's click or a menu
  // command, on this stack; the page's other reports have run already.
  void pumpOne();

  bool quit_ = false;
};

}  // namespace orvandel
