// SPDX-License-Identifier: MIT
// The six window operations on the Win32 API: every window built from its
// WindowDefinition, with the standard EDIT, STATIC and BUTTON controls, a
// picture box of the binding's own, menus and message boxes. The binding
// knows no particular window.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/model/window_definition.h"
#include "ui/model/window_operations.h"

namespace orvandel::win32 {

class Win32WindowSystem final : public WindowOperations {
 public:
  explicit Win32WindowSystem(WindowLookup lookup = windowDefinition);
  ~Win32WindowSystem() override;
  Win32WindowSystem(const Win32WindowSystem&) = delete;
  Win32WindowSystem& operator=(const Win32WindowSystem&) = delete;

  bool openWindow(WindowKey key) override;
  bool openModal(WindowKey key) override;
  void runEventLoop() override;
  std::string readText(WindowKey window, std::string_view control) override;
  void writeText(WindowKey window, std::string_view control, std::string_view text) override;
  void showMessage(std::string_view text, std::string_view title, WindowKey owner) override;

  struct Instance;

 private:
  Instance* find(WindowKey key) const;
  Instance* create(WindowKey key, bool modal);
  HWND controlOf(WindowKey window, std::string_view control);
  // One font per face and size, and one brush per colour, shared by every
  // window of this system instead of made and deleted at each opening.
  HFONT sharedFont(const FontSpec& spec);
  // Runs one message through the binding's keys, then to its window.
  void dispatch(MSG& message);
  bool handleKey(const MSG& message);

  friend LRESULT CALLBACK topLevelProcedure(HWND, UINT, WPARAM, LPARAM);
  LRESULT handle(Instance& instance, UINT message, WPARAM wParam, LPARAM lParam);
  void close(Instance& instance);

  WindowLookup lookup_;
  int dpi_ = 96;
  std::vector<std::unique_ptr<Instance>> open_;
  std::vector<std::pair<FontSpec, HFONT>> fonts_;
  HBRUSH whiteBrush_ = nullptr;
  HBRUSH silverBrush_ = nullptr;
  bool quitting_ = false;
};

}  // namespace orvandel::win32
