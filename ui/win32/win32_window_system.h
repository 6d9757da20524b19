// SPDX-License-Identifier: MIT
// The six window operations on the Win32 API: every window built from its
// WindowDefinition, with the standard EDIT, STATIC and BUTTON controls, a
// picture box of the binding's own, menus and message boxes. The window
// rules are those of every binding (ui/binding/bound_window_system.h); this
// binding makes the native windows, runs the message loop and reports the
// person's keys, clicks and activations to the rules. The binding knows no
// particular window.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/binding/bound_window_system.h"
#include "ui/model/window_definition.h"

namespace orvandel::win32 {

struct Win32Window;

class Win32WindowSystem final : public BoundWindowSystem {
 public:
  explicit Win32WindowSystem(WindowLookup lookup = windowDefinition);
  ~Win32WindowSystem() override;

 protected:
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
  void quitNativeLoop() override {}
  std::string readNative(OpenWindow& window, const ControlDefinition& box) override;
  void writeNative(OpenWindow& window, const ControlDefinition& box,
                   std::string_view text) override;
  void showNativeMessage(OpenWindow* owner, std::string_view text, std::string_view title) override;
  void focusNative(OpenWindow& window, const ControlDefinition& control, bool selectText) override;
  const ControlDefinition* nativeFocus(const OpenWindow& window) const override;
  [[noreturn]] void fatal(std::string_view message) override;
  // Showing and painting a window runs the message loop: the others are
  // disabled before a modal window is shown, as DialogBox does.
  bool disablesBeforeShowing() const override { return true; }

 private:
  friend LRESULT CALLBACK topLevelProcedure(HWND, UINT, WPARAM, LPARAM);
  LRESULT handle(Win32Window& window, UINT message, WPARAM wParam, LPARAM lParam);
  Win32Window* windowOf(HWND hwnd) const;
  // One font per face and size, shared by every window of this system
  // instead of made and deleted at each opening.
  HFONT sharedFont(const FontSpec& spec, LayoutScale scale);
  // Runs one message through the window rules' keys, then to its window.
  void dispatch(MSG& message);
  bool handleKeyMessage(const MSG& message);

  int dpi_ = 96;
  std::vector<std::pair<std::pair<FontSpec, LayoutScale>, HFONT>> fonts_;
  bool quitting_ = false;
};

}  // namespace orvandel::win32
