// SPDX-License-Identifier: MIT
#include "ui/win32/win32_window_system.h"

#include <objbase.h>

#include <algorithm>

#include "ui/win32/carried_face_fallback.h"
#include "ui/win32/classic_colours.h"
#include "ui/win32/fatal_error.h"
#include "ui/win32/font_faces.h"
#include "ui/win32/message_box.h"
#include "ui/win32/top_level_window.h"
#include "ui/win32/wide_text.h"
#include "ui/win32/window_keys.h"

namespace orvandel::win32 {

namespace {

// The window being created: it is asked for its size limits
// (WM_GETMINMAXINFO) before it has its creation parameter (WM_NCCREATE).
thread_local Win32Window* creating = nullptr;

// The cast is unchecked; it holds because createNative hands out Win32Window objects.
Win32Window& native(OpenWindow& window) { return static_cast<Win32Window&>(window); }
const Win32Window& native(const OpenWindow& window) {
  return static_cast<const Win32Window&>(window);
}

}  // namespace

// Finds the Win32Window behind a handle in steps: the pointer WM_NCCREATE stored in the user data,
// else the window being created, else none, and then Windows' default handling applies. A window
// found gets the message through handle().
LRESULT CALLBACK topLevelProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    auto* window = static_cast<Win32Window*>(create->lpCreateParams);
    // Set here because the creating call has not returned yet, and handle() reads window.hwnd for
    // messages sent during creation.
    window->hwnd = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
  }
  auto* window = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!window) window = creating;
  if (!window) return DefWindowProcW(hwnd, message, wParam, lParam);
  return window->system->handle(*window, message, wParam, lParam);
}

Win32WindowSystem::Win32WindowSystem(WindowLookup lookup) : BoundWindowSystem(std::move(lookup)) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  HDC screenDc = GetDC(nullptr);
  dpi_ = GetDeviceCaps(screenDc, LOGPIXELSY);
  ReleaseDC(nullptr, screenDc);
  registerWindowClasses(topLevelProcedure);
}

// The windows go first, while this class's overrides can still be called and before the fonts
// their controls may draw with are deleted; the base destructor would be too late for both.
Win32WindowSystem::~Win32WindowSystem() {
  destroyAll();
  for (const auto& [spec, font] : fonts_) DeleteObject(font);
  releaseColourBrushes();
  CoUninitialize();
}

Screen Win32WindowSystem::screen() const {
  return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), dpi_};
}

// A linear search over the fonts made so far; spec and scale must both match, so one face at two
// scales gives two fonts. fonts_ owns the handles until the destructor, so callers must not delete
// them.
HFONT Win32WindowSystem::sharedFont(const FontSpec& spec, LayoutScale scale) {
  for (const auto& [known, font] : fonts_) {
    if (known.first == spec && known.second == scale) return font;
  }
  const LOGFONTW description = logicalFontOf(spec, scale);
  HFONT font = CreateFontIndirectW(&description);
  fonts_.emplace_back(std::pair(spec, scale), font);
  return font;
}

// A window already closing counts as not found, so handleKeyMessage no longer offers its keys to
// the rules.
Win32Window* Win32WindowSystem::windowOf(HWND hwnd) const {
  for (const auto& window : open()) {
    if (native(*window).hwnd == hwnd && !window->closing) return &native(*window);
  }
  return nullptr;
}

std::unique_ptr<OpenWindow> Win32WindowSystem::createNative(const WindowDefinition& definition,
                                                            const Placement& placement, bool,
                                                            OpenWindow* owner) {
  auto window = std::make_unique<Win32Window>();
  window->system = this;
  // Only the address is kept, so the definition must outlive the window.
  window->definition = &definition;
  // Needed before creation: WM_GETMINMAXINFO arrives during it, and handle() reads the placement's
  // size.
  window->placement = placement;
  creating = window.get();
  const bool made = createTopLevelWindow(
      *window, definition, placement, owner != nullptr ? native(*owner).hwnd : nullptr,
      [&](const FontSpec& spec) { return sharedFont(spec, placement.scale); });
  creating = nullptr;
  if (!made) return nullptr;
  return window;
}

void Win32WindowSystem::showNative(OpenWindow& window) {
  HWND hwnd = native(window).hwnd;
  ShowWindow(hwnd, SW_SHOW);
  UpdateWindow(hwnd);
  if (window.modal) SetForegroundWindow(hwnd);
}

void Win32WindowSystem::destroyNative(OpenWindow& window) { DestroyWindow(native(window).hwnd); }

void Win32WindowSystem::enableNative(OpenWindow& window, bool enabled) {
  EnableWindow(native(window).hwnd, enabled ? TRUE : FALSE);
}

bool Win32WindowSystem::isNativeMinimized(const OpenWindow& window) const {
  return IsIconic(native(window).hwnd) != FALSE;
}

void Win32WindowSystem::restoreNative(OpenWindow& window) {
  ShowWindow(native(window).hwnd, SW_RESTORE);
}

void Win32WindowSystem::raiseNative(OpenWindow& window) {
  // The message box the window shows, if any, comes forward instead.
  HWND hwnd = native(window).hwnd;
  // GetLastActivePopup returns hwnd itself when the window owns no popup, so the plain case needs
  // no branch.
  HWND front = GetLastActivePopup(hwnd);
  SetForegroundWindow(front && IsWindowEnabled(front) ? front : hwnd);
}

void Win32WindowSystem::runNestedLoop(WindowKey key) {
  MSG message;
  while (isOpen(key) && !quitting_) {
    if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
      // GetMessageW takes WM_QUIT off the queue, so the flag carries the end to the loops around
      // this one; without it an outer loop would wait for a message that has already gone. A
      // result of -1, an error, ends them the same way.
      quitting_ = true;
      break;
    }
    dispatch(message);
  }
}

void Win32WindowSystem::runNativeLoop() {
  MSG message;
  while (!openWindows().empty() && !quitting_) {
    if (GetMessageW(&message, nullptr, 0, 0) <= 0) break;
    dispatch(message);
  }
}

void Win32WindowSystem::dispatch(MSG& message) {
  // A key the rules take is not translated, so its WM_KEYDOWN yields no WM_CHAR and the control
  // does not see it.
  if (handleKeyMessage(message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

bool Win32WindowSystem::handleKeyMessage(const MSG& message) {
  if (message.message != WM_KEYDOWN && message.message != WM_CHAR) return false;
  // The message names the control that has the focus, so GA_ROOT climbs to the top-level window
  // that windowOf knows.
  Win32Window* window = windowOf(GetAncestor(message.hwnd, GA_ROOT));
  if (!window) return false;  // a message box runs its own keys
  const ControlDefinition* focused = window->controlAt(message.hwnd);
  const bool multiLine = focused && focused->kind == ControlKind::EditBox && focused->multiLine;
  if (message.message == WM_CHAR) return dropsCharacter(message.wParam, multiLine);
  const std::optional<Key> key = ruleKeyOf(message.wParam);
  // False, for a key without a rule or one the rules decline, lets dispatch pass the message on.
  return key && handleKey(window->key, *key, heldModifiers());
}

std::string Win32WindowSystem::readNative(OpenWindow& window, const ControlDefinition& box) {
  HWND control = native(window).controls[indexOf(*window.definition, box)];
  // The extra place takes the terminating null GetWindowTextW writes: for "abc" the buffer holds
  // 4, n is 3, and resize cuts it to 3. An empty box or a failed read gives n = 0 and an empty
  // text.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  const int n = GetWindowTextW(control, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(std::max(n, 0)));
  return utf8Text(text);
}

void Win32WindowSystem::writeNative(OpenWindow& window, const ControlDefinition& box,
                                    std::string_view text) {
  SetWindowTextW(native(window).controls[indexOf(*window.definition, box)], wideText(text).c_str());
}

void Win32WindowSystem::showNativeMessage(OpenWindow* owner, std::string_view text,
                                          std::string_view title) {
  messageBox(owner != nullptr ? native(*owner).hwnd : nullptr, text, title, 0);
}

void Win32WindowSystem::focusNative(OpenWindow& window, const ControlDefinition& control,
                                    bool selectText) {
  HWND target = native(window).controls[indexOf(*window.definition, control)];
  SetFocus(target);
  if (selectText && control.kind == ControlKind::EditBox) SendMessageW(target, EM_SETSEL, 0, -1);
}

const ControlDefinition* Win32WindowSystem::nativeFocus(const OpenWindow& window) const {
  HWND focus = GetFocus();
  return focus != nullptr ? native(window).controlAt(focus) : nullptr;
}

void Win32WindowSystem::fatal(std::string_view message) { fatalError(message); }

LRESULT Win32WindowSystem::handle(Win32Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND hwnd = window.hwnd;
  switch (message) {
    case WM_GETMINMAXINFO: {
      // A window may be larger than the screen: its outer size holds.
      auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
      // Limits are only raised: with a height limit of 1100, a placement 1400 high makes it 1400,
      // while one 800 high leaves it at 1100.
      limits->ptMaxTrackSize.x = std::max<LONG>(limits->ptMaxTrackSize.x, window.placement.width);
      limits->ptMaxTrackSize.y = std::max<LONG>(limits->ptMaxTrackSize.y, window.placement.height);
      limits->ptMaxSize.x = std::max<LONG>(limits->ptMaxSize.x, window.placement.width);
      limits->ptMaxSize.y = std::max<LONG>(limits->ptMaxSize.y, window.placement.height);
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        windowDeactivated(window.key);
        break;
      }
      if (HIWORD(wParam) != 0) break;  // activated while minimized
      // The focus goes back to the control that had it, not to the frame.
      windowActivated(window.key);
      // Returning 0 skips DefWindowProcW, which would set the focus on the frame after the rules
      // have placed it.
      return 0;
    case WM_COMMAND: {
      // BN_CLICKED is also 0, so lParam, null for a menu and the control's handle for a button,
      // tells the two apart.
      if (HIWORD(wParam) == 0 && lParam == 0) {  // a menu command
        const std::size_t index = LOWORD(wParam);
        const auto& menu = window.definition->menu;
        // Menu ids count from 1: id 3 runs menu[2], while 0 or an id past the end runs nothing.
        if (index >= 1 && index <= menu.size() && menu[index - 1].command) {
          menu[index - 1].command(*this);
        }
        return 0;
      }
      if (HIWORD(wParam) == EN_CHANGE && lParam != 0) {
        followText(reinterpret_cast<HWND>(lParam));
        return 0;
      }
      if (HIWORD(wParam) == BN_CLICKED && lParam != 0) {
        if (const ControlDefinition* c = window.controlAt(reinterpret_cast<HWND>(lParam));
            c && c->kind == ControlKind::Button && c->onClick) {
          c->onClick(*this);
        }
        return 0;
      }
      break;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT: {
      // Disabled and read-only edit boxes ask through WM_CTLCOLORSTATIC.
      const auto control = reinterpret_cast<HWND>(lParam);
      const ControlDefinition* c = window.controlAt(control);
      if (!c) break;
      return reinterpret_cast<LRESULT>(
          paintColours(reinterpret_cast<HDC>(wParam), *c, IsWindowEnabled(control) != FALSE));
    }
    case WM_ERASEBKGND: eraseBackground(window, reinterpret_cast<HDC>(wParam)); return 1;
    case WM_SETCURSOR: {
      // A press on a window that a modal one has disabled brings that
      // modal window forward, restored if minimized, or its message box.
      const UINT mouse = HIWORD(lParam);
      // HTERROR is -2; without the cast to short, LOWORD would give 65534 and the comparison would
      // never match.
      if (static_cast<short>(LOWORD(lParam)) == HTERROR &&
          (mouse == WM_LBUTTONDOWN || mouse == WM_RBUTTONDOWN || mouse == WM_MBUTTONDOWN)) {
        if (!isWindowEnabled(window.key)) {
          disabledWindowClicked(window.key);
        } else if (HWND front = GetLastActivePopup(hwnd); front != hwnd && IsWindowEnabled(front)) {
          SetForegroundWindow(front);
        }
        return TRUE;
      }
      break;
    }
    // Returning 0 keeps DefWindowProcW from destroying the window, which leaves the decision to
    // requestClose.
    case WM_CLOSE: requestClose(window.key); return 0;
    case WM_NCDESTROY: {
      // The default handling runs first; then the pointer is cleared, so that a later message for
      // this handle cannot reach a Win32Window that may be freed by then.
      const LRESULT result = DefWindowProcW(hwnd, message, wParam, lParam);
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      return result;
    }
    default: break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace orvandel::win32
