// SPDX-License-Identifier: MIT
#include "tests/windows/e2e/driving.h"

#include <oleacc.h>

#include <cstdio>
#include <cwchar>

#include "ui/binding/window_rules.h"
#include "ui/shell/main_window.h"
#include "ui/win32/wide_text.h"

namespace orvandel::e2e {

using win32::utf8Text;
using win32::wideText;

// Sends keys and clicks to the running program and reads the outcome back through window messages,
// the GUI thread's state and the accessibility interface. Input is only queued when a helper sends
// it, so the helpers either sleep briefly afterwards or poll with waitFor until the effect shows.
// The longer actions, opening a window from the menu and replacing a box's text, are built from
// the single presses and clicks. Results of checks are printed and counted in one shared counter.
int failures = 0;

void check(bool ok, const std::string& what) {
  std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
  // Flushed line by line, so that the results so far are not lost if the run is stopped while it
  // hangs.
  std::fflush(stdout);
  if (!ok) ++failures;
}

// Finds a top-level window whichever process owns it, so a second running copy of the program
// could be found instead. Null when there is none.
HWND findWindow(const WindowDefinition& definition) {
  return FindWindowW(L"OrvandelWindow", wideText(definition.title).c_str());
}

int dpi() {
  HDC screen = GetDC(nullptr);
  const int d = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return d;
}

std::string textOf(HWND hwnd) {
  wchar_t buffer[4096];
  // Sends the message itself because GetWindowTextW does not read a control's text in another
  // process. The size counts characters, and the result leaves out the terminating null, so at
  // most 4095 characters come back and longer text is cut.
  const auto n =
      SendMessageW(hwnd, WM_GETTEXT, std::size(buffer), reinterpret_cast<LPARAM>(buffer));
  return utf8Text(std::wstring_view(buffer, static_cast<std::size_t>(n)));
}

HWND boxOf(HWND window, const WindowDefinition& definition, std::string_view name) {
  const ControlDefinition* control = findControl(definition, name);
  if (!control) return nullptr;
  // The subtraction gives the control's index, which is its ID. It relies on findControl returning
  // a pointer into this definition's own array; an unknown name has already returned null.
  return GetDlgItem(window, static_cast<int>(control - definition.controls.data()));
}

void key(WORD vk, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = vk;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &input, sizeof input);
}

void press(WORD vk) {
  key(vk, false);
  key(vk, true);
  Sleep(60);
}

void typeText(std::string_view utf8) {
  // Goes by UTF-16 unit, each sent as a press and a release without regard to the keyboard layout.
  // A character outside the Basic Multilingual Plane therefore goes out as two such pairs.
  for (wchar_t c : wideText(utf8)) {
    INPUT inputs[2]{};
    for (INPUT& input : inputs) {
      input.type = INPUT_KEYBOARD;
      input.ki.wScan = c;
      input.ki.dwFlags = KEYEVENTF_UNICODE;
    }
    inputs[1].ki.dwFlags |= KEYEVENTF_KEYUP;
    SendInput(2, inputs, sizeof inputs[0]);
  }
  Sleep(60);
}

void clickAt(int x, int y) {
  // The button events carry no position and act where the cursor is, so it has to be moved first.
  // The coordinates are screen pixels.
  SetCursorPos(x, y);
  INPUT inputs[2]{};
  inputs[0].type = inputs[1].type = INPUT_MOUSE;
  inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, inputs, sizeof inputs[0]);
  Sleep(100);
}

void click(HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  clickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

HWND focusOf(HWND window) {
  GUITHREADINFO info{};
  // GetGUIThreadInfo fails unless the size is set. The structure starts zeroed, so a failed call
  // gives a null focus.
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
  return info.hwndFocus;
}

// F10, then Right to the window's title, as the main menu places it, Down to
// open its drop-down, Enter on its first command.
HWND openFromMenu(HWND main, WindowKey key) {
  int title = -1;
  for (const shell::MainMenuEntry& entry : shell::mainMenuEntries()) {
    if (entry.key == key) title = entry.position;
  }
  if (title < 0) return nullptr;
  const WindowDefinition& definition = windowDefinition(key);
  SetForegroundWindow(main);
  // Keys go to whichever window is in the foreground, so F10 must not be sent before the main
  // window is there.
  waitFor([&] { return GetForegroundWindow() == main; });
  press(VK_F10);
  // F10 selects the first title, at position 0, so a title at position 2 takes two presses of
  // Right.
  for (int k = 0; k < title; ++k) press(VK_RIGHT);
  press(VK_DOWN);
  press(VK_RETURN);
  HWND window = nullptr;
  waitFor([&] { return (window = findWindow(definition)) != nullptr && IsWindowVisible(window); });
  return window;
}

// Clicks into the box, selects its text and types over it; true once the
// box shows the text. Sent messages overtake input, so each step waits for
// the one before to show.
bool replaceText(HWND window, HWND box, std::string_view text) {
  click(box);
  if (!waitFor([&] { return focusOf(window) == box; })) return false;
  SendMessageW(box, EM_SETSEL, 0, -1);
  // Typing an empty text would send no keys and leave the selected text in place, so it is deleted
  // instead.
  if (text.empty()) {
    press(VK_DELETE);
  } else {
    typeText(text);
  }
  return waitFor([&] { return textOf(box) == text; });
}

// The name that a screen reader reads for the control, through Microsoft
// Active Accessibility.
std::string accessibleName(HWND control) {
  IAccessible* accessible = nullptr;
  if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        reinterpret_cast<void**>(&accessible)))) {
    return "(no accessible object)";
  }
  VARIANT self;
  VariantInit(&self);
  // Asks for the name of the object itself and not of one of its children.
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  std::string text = "(no name)";
  // The call can succeed and still give no name, hence the second test. The string belongs to the
  // caller, who has to free it.
  if (SUCCEEDED(accessible->get_accName(self, &name)) && name) {
    text = utf8Text(std::wstring_view(name, SysStringLen(name)));
    SysFreeString(name);
  }
  accessible->Release();
  return text;
}

void checkPlacement(HWND window, const WindowDefinition& definition) {
  RECT r;
  GetWindowRect(window, &r);
  // Scaled by DPI / 96, capped where that would not fit the screen, and
  // centred by the outer size, as every binding places windows.
  const Placement expected = placementOf(
      definition, {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), dpi()});
  const std::string name(windowKeyName(definition.key));
  check(r.right - r.left == expected.width && r.bottom - r.top == expected.height,
        name + " outer size " + std::to_string(r.right - r.left) + " x " +
            std::to_string(r.bottom - r.top) + ", expected " + std::to_string(expected.width) +
            " x " + std::to_string(expected.height));
  check(r.left == expected.left && r.top == expected.top,
        name + " centred at " + std::to_string(r.left) + ", " + std::to_string(r.top));
}

void pressWithControl(WORD vk) {
  key(VK_CONTROL, false);
  press(vk);
  key(VK_CONTROL, true);
  Sleep(60);
}

bool putOnClipboard(const std::wstring& text) {
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  // The clipboard takes only movable memory for text. The extra character is the terminating null:
  // two characters take three units, or six bytes.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  bool ok = false;
  if (memory) {
    std::wmemcpy(static_cast<wchar_t*>(GlobalLock(memory)), text.c_str(), text.size() + 1);
    GlobalUnlock(memory);
    ok = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    // Once SetClipboardData succeeds, the system owns the memory and it must not be freed here;
    // after a failure it is still ours.
    if (!ok) GlobalFree(memory);
  }
  CloseClipboard();
  return ok;
}

// On success the caller owns the process and thread handles in process and has to close them. A
// failure is printed and returned but not added to failures.
bool start(const std::wstring& program, PROCESS_INFORMATION& process) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  // CreateProcessW may write to the command line, so it gets a modifiable string of its own. The
  // quotes keep a path with spaces together as the first argument.
  std::wstring commandLine = L"\"" + program + L"\"";
  if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                     nullptr, &startup, &process)) {
    return true;
  }
  std::printf("FAIL cannot start the program\n");
  return false;
}

}  // namespace orvandel::e2e
