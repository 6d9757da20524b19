// SPDX-License-Identifier: MIT
// Drives the real orvandel.exe as a person would: opens each menu command
// with F10, the arrow keys and Enter (menu handles do not cross processes
// under Wine), finds each box by its control ID (its index in the window's
// definition), types with SendInput, clicks with the mouse, reads every box
// with WM_GETTEXT, and checks outer sizes, centring, modality, the message
// boxes and the worked examples. Saves a screenshot of every window.
// Usage: orvandel_driver PROGRAM [SCREENSHOT_DIR]
//        orvandel_driver --fatal-error PROBE [SCREENSHOT_DIR]
//        orvandel_driver --long-paste PROGRAM [SCREENSHOT_DIR]   (1 MiB pasted and read back)
#include <windows.h>
#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <cwchar>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/model/window_definition.h"
#include "ui/win32/wide_text.h"

namespace orvandel {
namespace {

using win32::utf8Text;
using win32::wideText;

int failures = 0;
std::wstring screenshotDir;

void check(bool ok, const std::string& what) {
  std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
  std::fflush(stdout);
  if (!ok) ++failures;
}

// Polls until the condition holds, for at most ten seconds.
template <typename Condition>
bool waitFor(Condition condition) {
  for (int k = 0; k < 500; ++k) {
    if (condition()) return true;
    Sleep(20);
  }
  return false;
}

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
  const auto n =
      SendMessageW(hwnd, WM_GETTEXT, std::size(buffer), reinterpret_cast<LPARAM>(buffer));
  return utf8Text(std::wstring_view(buffer, static_cast<std::size_t>(n)));
}

HWND boxOf(HWND window, const WindowDefinition& definition, std::string_view name) {
  const ControlDefinition* control = findControl(definition, name);
  if (!control) return nullptr;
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

// Copies the screen's pixels in the rectangle into a DIB section of the
// given depth, rows bottom-up as BMP files store them, and hands its header
// and bits to use.
template <typename Use>
void withScreenPixels(int left, int top, int width, int height, WORD bitCount, Use use) {
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = bitCount;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, left, top, SRCCOPY);
  GdiFlush();
  use(info.bmiHeader, bits);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

// The screen's pixels under the window, as a 24-bit BMP file.
void screenshot(HWND window, const std::string& name) {
  if (screenshotDir.empty()) return;
  Sleep(300);  // the last repaint after the input
  RECT r;
  GetWindowRect(window, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  withScreenPixels(r.left, r.top, w, h, 24, [&](const BITMAPINFOHEADER& header, const void* bits) {
    const DWORD stride = static_cast<DWORD>((w * 3 + 3) & ~3);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + stride * static_cast<DWORD>(h);
    const std::wstring path = screenshotDir + L"\\" + wideText(name) + L".bmp";
    if (FILE* out = _wfopen(path.c_str(), L"wb")) {
      std::fwrite(&file, sizeof file, 1, out);
      std::fwrite(&header, sizeof header, 1, out);
      std::fwrite(bits, stride, static_cast<std::size_t>(h), out);
      std::fclose(out);
    }
  });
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
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  std::string text = "(no name)";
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
  const int w = MulDiv(definition.width, dpi(), 96);
  const int h = MulDiv(definition.height, dpi(), 96);
  const std::string name(windowKeyName(definition.key));
  check(r.right - r.left == w && r.bottom - r.top == h,
        name + " outer size " + std::to_string(r.right - r.left) + " x " +
            std::to_string(r.bottom - r.top) + ", expected " + std::to_string(w) + " x " +
            std::to_string(h));
  check(r.left == (GetSystemMetrics(SM_CXSCREEN) - w) / 2 &&
            r.top == (GetSystemMetrics(SM_CYSCREEN) - h) / 2,
        name + " centred at " + std::to_string(r.left) + ", " + std::to_string(r.top));
}

// F10, then Right to the title, Down to open its drop-down, Enter on its
// first command.
HWND openFromMenu(HWND main, int title, const WindowDefinition& definition) {
  SetForegroundWindow(main);
  waitFor([&] { return GetForegroundWindow() == main; });
  press(VK_F10);
  for (int k = 0; k < title; ++k) press(VK_RIGHT);
  press(VK_DOWN);
  press(VK_RETURN);
  HWND window = nullptr;
  waitFor([&] { return (window = findWindow(definition)) != nullptr && IsWindowVisible(window); });
  return window;
}

HWND focusOf(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
  return info.hwndFocus;
}

// Clicks into the box, selects its text and types over it; true once the
// box shows the text. Sent messages overtake input, so each step waits for
// the one before to show.
bool replaceText(HWND window, HWND box, std::string_view text) {
  click(box);
  if (!waitFor([&] { return focusOf(window) == box; })) return false;
  SendMessageW(box, EM_SETSEL, 0, -1);
  if (text.empty()) {
    press(VK_DELETE);
  } else {
    typeText(text);
  }
  return waitFor([&] { return textOf(box) == text; });
}

struct Example {
  const char* name;
  WindowKey key;
  int menuTitle;
  std::vector<std::pair<const char*, const char*>> inputs;
  std::vector<std::pair<const char*, const char*>> outputs;
  std::vector<const char*> tabOrder;  // from the first box on, back to it
};

// Tab walks the boxes and the button top to bottom and comes back round;
// Shift+Tab goes the other way.
void checkTabOrder(HWND window, const WindowDefinition& definition,
                   const std::vector<const char*>& order) {
  if (order.empty()) return;
  click(boxOf(window, definition, order.front()));
  std::string walked = order.front();
  bool ok = true;
  for (std::size_t k = 1; k <= order.size(); ++k) {
    press(VK_TAB);
    const char* expected = order[k % order.size()];
    HWND target = boxOf(window, definition, expected);
    ok = waitFor([&] { return focusOf(window) == target; }) && ok;
    walked += std::string(" -> ") + expected;
  }
  key(VK_SHIFT, false);
  press(VK_TAB);
  key(VK_SHIFT, true);
  HWND last = boxOf(window, definition, order.back());
  ok = waitFor([&] { return focusOf(window) == last; }) && ok;
  check(ok, "Tab order " + walked + ", Shift+Tab back to " + order.back());
  // The next click may land where the first one did: not a double click.
  Sleep(GetDoubleClickTime() + 100);
}

void runExample(HWND main, const Example& example) {
  const WindowDefinition& definition = windowDefinition(example.key);
  HWND window = openFromMenu(main, example.menuTitle, definition);
  check(window != nullptr, std::string(example.name) + " opened from the menu");
  if (!window) return;
  checkPlacement(window, definition);
  check(GetWindow(window, GW_OWNER) == main,
        std::string(example.name) + " owned by the main window");
  check(waitFor([&] { return !IsWindowEnabled(main); }),
        "main window disabled while " + std::string(example.name) + " is open");
  const std::string key(windowKeyName(example.key));
  screenshot(window, key);
  for (const auto& [box, text] : example.inputs) {
    std::printf("info %s %s is named \"%s\"\n", key.c_str(), box,
                accessibleName(boxOf(window, definition, box)).c_str());
  }

  // With another program's window in front, a click on the part of the
  // disabled main window that the modal one leaves free brings the modal
  // window forward.
  HWND other = CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 80,
                               40, nullptr, nullptr, nullptr, nullptr);
  SetForegroundWindow(other);
  check(waitFor([&] { return GetForegroundWindow() == other; }), "another window in front");
  RECT free;
  GetWindowRect(main, &free);
  clickAt(free.left + 40, (free.top + free.bottom) / 2);
  check(waitFor([&] { return GetForegroundWindow() == window; }),
        "a click on the disabled main window activates " + key);
  DestroyWindow(other);
  checkTabOrder(window, definition, example.tabOrder);
  for (const auto& [box, text] : example.inputs) {
    HWND control = boxOf(window, definition, box);
    check(replaceText(window, control, text),
          std::string(example.name) + " typed " + box + " = \"" + textOf(control) + "\"");
  }
  click(boxOf(window, definition, "按钮1"));
  HWND result = boxOf(window, definition, "编辑框8");
  waitFor([&] { return !textOf(result).empty(); });
  for (const auto& [box, text] : example.outputs) {
    const std::string shown = textOf(boxOf(window, definition, box));
    check(shown == text, std::string(example.name) + " " + box + " = \"" + shown +
                             "\", expected \"" + text + "\"");
  }
  screenshot(window, key + "-result");

  // An emptied input box: the one warning, owned by the window, with 确定.
  check(replaceText(window, boxOf(window, definition, example.inputs.front().first), ""),
        std::string(example.name) + " emptied " + example.inputs.front().first);
  click(boxOf(window, definition, "按钮1"));
  HWND box = nullptr;
  waitFor([&] { return (box = FindWindowW(L"#32770", L"警告！！！")) != nullptr; });
  check(box != nullptr, std::string(example.name) + " warns of the empty box");
  if (box) {
    check(GetWindow(box, GW_OWNER) == window, "the warning is owned by " + key);
    check(textOf(GetDlgItem(box, IDOK)) == "确定",
          "the warning's button reads 确定, not \"" + textOf(GetDlgItem(box, IDOK)) + "\"");
    check(textOf(GetDlgItem(box, 0xFFFF)) == "参数不能为空，请将参数输入完整再点击计算",
          "the warning's text");
    if (example.key == WindowKey::HydraulicsWindow) screenshot(box, "message-box");
    HWND other = CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0,
                                 80, 40, nullptr, nullptr, nullptr, nullptr);
    SetForegroundWindow(other);
    waitFor([&] { return GetForegroundWindow() == other; });
    RECT free;
    GetWindowRect(main, &free);
    clickAt(free.left + 40, (free.top + free.bottom) / 2);
    check(waitFor([&] { return GetForegroundWindow() == box; }),
          "a click on the disabled main window activates the warning");
    DestroyWindow(other);
    SetForegroundWindow(box);
    press(VK_RETURN);
    check(waitFor([&] { return !IsWindow(box); }), "Enter dismisses the warning");
  }

  SetForegroundWindow(window);
  click(boxOf(window, definition, example.inputs.back().first));
  press(VK_ESCAPE);
  check(waitFor([&] { return !IsWindow(window); }), "Esc in an edit box closes " + key);
  check(waitFor([&] { return IsWindowEnabled(main) != FALSE; }), "main window enabled again");
}

// Every line of the multi-line box's text shows whole inside the box: the
// first line at the top, the last line's foot above the box's bottom.
void checkAllLinesFit(HWND window, const WindowDefinition& definition, const std::string& name) {
  for (std::size_t i = 0; i < definition.controls.size(); ++i) {
    if (!definition.controls[i].multiLine) continue;
    HWND box = GetDlgItem(window, static_cast<int>(i));
    const auto lines = static_cast<int>(SendMessageW(box, EM_GETLINECOUNT, 0, 0));
    const auto topOf = [&](int line) {
      const auto first = SendMessageW(box, EM_LINEINDEX, static_cast<WPARAM>(line), 0);
      return static_cast<int>(
          static_cast<short>(HIWORD(SendMessageW(box, EM_POSFROMCHAR, first, 0))));
    };
    if (lines < 2) continue;
    const int pitch = topOf(1) - topOf(0);
    RECT inside;
    SendMessageW(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&inside));
    check(SendMessageW(box, EM_GETFIRSTVISIBLELINE, 0, 0) == 0 && pitch > 0 &&
              topOf(lines - 1) + pitch <= inside.bottom,
          "all " + std::to_string(lines) + " lines of " + name + "'s box fit it (pitch " +
              std::to_string(pitch) + " px, bottom " + std::to_string(inside.bottom) + " px)");
  }
}

void openAndClose(HWND main, WindowKey key, int menuTitle) {
  const WindowDefinition& definition = windowDefinition(key);
  const std::string name(windowKeyName(key));
  HWND window = openFromMenu(main, menuTitle, definition);
  check(window != nullptr, name + " opened from the menu");
  if (!window) return;
  checkPlacement(window, definition);
  check(waitFor([&] { return !IsWindowEnabled(main); }),
        "main window disabled while " + name + " is open");
  checkAllLinesFit(window, definition, name);
  screenshot(window, name);
  SetForegroundWindow(window);
  press(VK_ESCAPE);
  check(waitFor([&] { return !IsWindow(window); }), "Esc closes " + name);
}

// The screen's pixels of the top text line that a box shows, as high as
// its characters: the caret, at the end of the text, lies below it.
std::vector<DWORD> topLinePixels(HWND box, int characterHeight) {
  RECT inside;
  SendMessageW(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&inside));
  POINT origin{inside.left, inside.top};
  ClientToScreen(box, &origin);
  const int width = inside.right - inside.left;
  const int height = MulDiv(characterHeight, dpi(), 96);
  if (width <= 0 || height <= 0) return {};
  std::vector<DWORD> pixels;
  withScreenPixels(origin.x, origin.y, width, height, 32, [&](const auto&, const void* bits) {
    const auto* first = static_cast<const DWORD*>(bits);
    pixels.assign(first, first + static_cast<std::size_t>(width) * height);
  });
  return pixels;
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
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  bool ok = false;
  if (memory) {
    std::wmemcpy(static_cast<wchar_t*>(GlobalLock(memory)), text.c_str(), text.size() + 1);
    GlobalUnlock(memory);
    ok = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    if (!ok) GlobalFree(memory);
  }
  CloseClipboard();
  return ok;
}

// The read-me box's running-hand face carries the read-me text's characters
// alone. Typed or pasted characters it lacks turn the whole box to the
// default Chinese face, which draws them; without them the box shows the
// running hand again. The top line's pixels tell which face shows.
void checkReadMeFaceFollowsText(HWND main) {
  const WindowDefinition& definition = windowDefinition(WindowKey::AboutWindow);
  HWND window = openFromMenu(main, 5, definition);
  check(window != nullptr, "AboutWindow opened for typing");
  if (!window) return;
  HWND box = boxOf(window, definition, "编辑框1");
  const std::string original = textOf(box);
  click(box);
  waitFor([&] { return focusOf(window) == box; });
  pressWithControl(VK_END);
  const int characterHeight = findControl(definition, "编辑框1")->font.pixelHeight;
  const auto shown = [&] { return topLinePixels(box, characterHeight); };
  // The box drawn in its opening face: the same pixels twice running.
  std::vector<DWORD> runningHand = shown();
  check(waitFor([&] {
          Sleep(100);
          return std::exchange(runningHand, shown()) == runningHand && !runningHand.empty();
        }),
        "the read-me box's top line read from the screen");
  const auto changesFace = [&] { return waitFor([&] { return shown() != runningHand; }); };
  const auto runningHandAgain = [&] { return waitFor([&] { return shown() == runningHand; }); };

  // Full-width digit and punctuation, and Chinese characters outside the face.
  const std::string typed = "高度１！";
  typeText(typed);
  check(waitFor([&] { return textOf(box) == original + typed; }),
        "typed " + typed + " into the read-me box");
  check(changesFace(), "the read-me box changes face once it holds " + typed);
  screenshot(window, "AboutWindow-typed");
  for (std::size_t k = 0; k < wideText(typed).size(); ++k) press(VK_BACK);
  check(waitFor([&] { return textOf(box) == original; }), "the typed characters deleted again");
  check(runningHandAgain(), "the read-me box shows the running hand again without them");

  const std::string pasted = "壅高值";
  check(putOnClipboard(wideText(pasted)), "the clipboard holds " + pasted);
  pressWithControl('V');
  check(waitFor([&] { return textOf(box) == original + pasted; }),
        "pasted " + pasted + " into the read-me box");
  check(changesFace(), "the read-me box changes face once it holds " + pasted);
  for (std::size_t k = 0; k < wideText(pasted).size(); ++k) press(VK_BACK);
  check(waitFor([&] { return textOf(box) == original; }), "the pasted characters deleted again");
  check(runningHandAgain(),
        "the read-me box shows the running hand again after the paste is deleted");
  screenshot(window, "AboutWindow-restored");
  SetForegroundWindow(window);
  press(VK_ESCAPE);
  check(waitFor([&] { return !IsWindow(window); }), "Esc closes AboutWindow after typing");
}

// The whole text of a box, however long.
std::wstring wholeTextOf(HWND box) {
  const auto length = SendMessageW(box, WM_GETTEXTLENGTH, 0, 0);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const auto n = SendMessageW(box, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(n));
  return text;
}

// `piece` repeated to `bytes` bytes of UTF-8, cut at a character.
std::wstring mebibyteOf(std::string_view piece, std::size_t bytes) {
  std::string text;
  while (text.size() + piece.size() <= bytes) text += piece;
  text.resize(bytes, '0');
  return wideText(text);
}

// 1 MiB pasted with Ctrl+V into a calculator's single-line box and into the
// read-me box, each read back whole within 130 s; the time it took is
// printed for the README's Windows table.
void checkLongPastes(HWND main) {
  struct Target {
    WindowKey key;
    int menuTitle;
    const char* box;
    std::string_view piece;
  };
  const Target targets[] = {
      {WindowKey::LiFujunWindow, 3, "编辑框3", "1500，１２．５ｅ３ 水位 0.7e+ 流量 Ｑ＝１５００ "},
      {WindowKey::AboutWindow, 5, "编辑框1", "说明 word，１２．５ 水位 流量 Ｑ＝１５００\r\n"},
  };
  for (const Target& target : targets) {
    const WindowDefinition& definition = windowDefinition(target.key);
    const std::string name = std::string(windowKeyName(target.key)) + " " + target.box;
    HWND window = openFromMenu(main, target.menuTitle, definition);
    check(window != nullptr, std::string(windowKeyName(target.key)) + " opened for a long paste");
    if (!window) continue;
    HWND box = boxOf(window, definition, target.box);
    const std::wstring text = mebibyteOf(target.piece, std::size_t{1} << 20);
    check(putOnClipboard(text), "the clipboard holds 1 MiB for " + name);
    click(box);
    waitFor([&] { return focusOf(window) == box; });
    // The whole text selected, so the paste replaces it (a classic
    // multi-line EDIT control has no Ctrl+A).
    SendMessageW(box, EM_SETSEL, 0, -1);
    const auto started = std::chrono::steady_clock::now();
    pressWithControl('V');
    bool whole = false;
    LRESULT length = 0;
    while (!whole && std::chrono::steady_clock::now() - started < std::chrono::seconds(130)) {
      length = SendMessageW(box, WM_GETTEXTLENGTH, 0, 0);
      whole = length == static_cast<LRESULT>(text.size());
      if (!whole) Sleep(20);
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - started)
                        .count();
    check(whole && wholeTextOf(box) == text,
          "1 MiB pasted into " + name + " reads back whole (" + std::to_string(length) + " of " +
              std::to_string(text.size()) + " characters, " + std::to_string(ms) + " ms)");
    SetForegroundWindow(window);
    press(VK_ESCAPE);
    check(waitFor([&] { return !IsWindow(window); }), "Esc closes the window after the paste");
  }
}

bool start(const std::wstring& program, PROCESS_INFORMATION& process) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  std::wstring commandLine = L"\"" + program + L"\"";
  if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                     nullptr, &startup, &process)) {
    return true;
  }
  std::printf("FAIL cannot start the program\n");
  return false;
}

// The fatal-error probe: the error box without owner, titled 错误, with the
// error icon and 确定, then exit status −1.
int runFatalError(const std::wstring& probe) {
  PROCESS_INFORMATION process{};
  if (!start(probe, process)) return 1;
  HWND box = nullptr;
  check(waitFor([&] { return (box = FindWindowW(L"#32770", L"错误")) != nullptr; }),
        "the run-time error box shows");
  if (box) {
    check(GetWindow(box, GW_OWNER) == nullptr, "the error box has no owner");
    check(textOf(GetDlgItem(box, 0xFFFF)) == "运行时出错!\r\n\r\n错误信息：指定窗口尚未载入\r\n",
          "the error box's text is \"" + textOf(GetDlgItem(box, 0xFFFF)) + "\"");
    // The icon's control ID: 0x14 on Windows, stc1 (0x440) under Wine.
    HWND icon = GetDlgItem(box, 0x14);
    if (!icon) icon = GetDlgItem(box, 0x440);
    check(icon != nullptr && IsWindowVisible(icon) && SendMessageW(icon, STM_GETICON, 0, 0) != 0,
          "the error box shows an icon");
    check(textOf(GetDlgItem(box, IDOK)) == "确定", "the error box's button reads 确定");
    screenshot(box, "fatal-error-box");
    SetForegroundWindow(box);
    press(VK_RETURN);
  }
  const bool ended = WaitForSingleObject(process.hProcess, 10000) == WAIT_OBJECT_0;
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  check(ended && status == 0xFFFFFFFFU,
        "the program ends with status -1 (" + std::to_string(static_cast<long>(status)) + ")");
  if (!ended) TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return failures == 0 ? 0 : 1;
}

int run(const std::wstring& program, bool longPastesOnly) {
  PROCESS_INFORMATION process{};
  if (!start(program, process)) return 1;
  const WindowDefinition& mainDefinition = windowDefinition(WindowKey::MainWindow);
  HWND main = nullptr;
  check(waitFor([&] {
          return (main = findWindow(mainDefinition)) != nullptr && IsWindowVisible(main);
        }),
        "the main window shows");
  if (main && longPastesOnly) {
    checkLongPastes(main);
    SetForegroundWindow(main);
    press(VK_ESCAPE);
  } else if (main) {
    checkPlacement(main, mainDefinition);
    screenshot(main, "MainWindow");
    const Example examples[] = {
        {"practical hydraulics",
         WindowKey::HydraulicsWindow,
         0,
         {{"编辑框1", "1.1"},
          {"编辑框2", "0.85"},
          {"编辑框3", "100"},
          {"编辑框4", "2"},
          {"编辑框5", "3"},
          {"编辑框6", "90"}},
         {{"编辑框8", "0.16"}, {"编辑框7", "9.81"}},
         {"编辑框1", "编辑框2", "编辑框3", "编辑框4", "编辑框5", "编辑框6", "编辑框7", "按钮1"}},
        {"D'Aubuisson",
         WindowKey::DaubuissonWindow,
         1,
         {{"编辑框1", "0.05"}, {"编辑框2", "2.5"}, {"编辑框3", "2.0"}},
         {{"编辑框8", "0.113"}}},
        {"Cao Ruizhang",
         WindowKey::CaoRuizhangWindow,
         2,
         {{"编辑框3", "1500"}, {"编辑框4", "300"}, {"编辑框5", "2"}, {"编辑框9", "450"}},
         {{"编辑框1", "2.828"},
          {"编辑框2", "0.922"},
          {"编辑框6", "4.612"},
          {"编辑框7", "3.075"},
          {"编辑框8", "1.704"},
          {"编辑框9", "450"}},
         {"编辑框3", "编辑框4", "编辑框5", "编辑框9", "按钮1"}},
        {"Li Fujun",
         WindowKey::LiFujunWindow,
         3,
         {{"编辑框3", "1500"}, {"编辑框4", "300"}, {"编辑框9", "450"}},
         {{"编辑框1", "1.5"},
          {"编辑框2", "0.9"},
          {"编辑框6", "5"},
          {"编辑框7", "3.333"},
          {"编辑框8", "1.494"},
          {"编辑框9", "450"}}},
    };
    for (const Example& example : examples) runExample(main, example);
    openAndClose(main, WindowKey::FormulaNotesWindow, 4);
    openAndClose(main, WindowKey::AboutWindow, 5);
    checkReadMeFaceFollowsText(main);

    SetForegroundWindow(main);
    press(VK_ESCAPE);
  }
  const bool ended = WaitForSingleObject(process.hProcess, 10000) == WAIT_OBJECT_0;
  DWORD status = 1;
  GetExitCodeProcess(process.hProcess, &status);
  check(ended && status == 0, "Esc on the main window ends the program with status 0");
  if (!ended) TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace orvandel

int wmain(int argc, wchar_t** argv) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const bool fatal = argc > 1 && std::wstring_view(argv[1]) == L"--fatal-error";
  const bool longPastes = argc > 1 && std::wstring_view(argv[1]) == L"--long-paste";
  const int first = fatal || longPastes ? 2 : 1;
  if (argc < first + 1) {
    std::printf("usage: orvandel_driver [--fatal-error | --long-paste] PROGRAM [SCREENSHOT_DIR]\n");
    return 2;
  }
  if (argc > first + 1) orvandel::screenshotDir = argv[first + 1];
  return fatal ? orvandel::runFatalError(argv[first]) : orvandel::run(argv[first], longPastes);
}
