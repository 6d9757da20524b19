// SPDX-License-Identifier: MIT
// The native window of one open WindowDefinition: its menu, its frame at
// the placement's rectangle, its controls in stacking order and its
// pictures, every pixel scaled as the placement says.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "ui/binding/bound_window_system.h"

namespace orvandel::win32 {

class Win32WindowSystem;

inline constexpr wchar_t kWindowClass[] = L"OrvandelWindow";

struct Win32Window final : OpenWindow {
  ~Win32Window() override;
  // The control of the definition that the native control stands for.
  const ControlDefinition* controlAt(HWND control) const;

  Win32WindowSystem* system = nullptr;
  HWND hwnd = nullptr;
  std::vector<HWND> controls;  // by index in the definition
  std::vector<HBITMAP> bitmaps;
  HBITMAP background = nullptr;  // the client area's picture, scaled or natural
};

// The window classes of the binding, with `procedure` for the top-level
// windows, whose creation parameter is their Win32Window.
void registerWindowClasses(WNDPROC procedure);

// Creates the window hidden, owned by `owner` (a modal window: no taskbar
// entry, above its owner); false when the toolkit refuses it or a control.
bool createTopLevelWindow(Win32Window& window, const WindowDefinition& definition,
                          const Placement& placement, HWND owner,
                          const std::function<HFONT(const FontSpec&)>& fontOf);

// The client area: the face colour, then the picture stretched or tiled.
void eraseBackground(const Win32Window& window, HDC dc);

}  // namespace orvandel::win32
