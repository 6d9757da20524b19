// SPDX-License-Identifier: MIT
// The conformance driver of the Win32 binding, in the binding's own process
// under Wine on a private X server with a window manager. Keys and clicks
// are posted to the focused control as the system would queue them, the
// modifiers through the thread's keyboard state; everything is read from
// the native windows. The screen, its DPI and the colour scheme are those
// the run was started with (run-win32-conformance); a row for another
// screen is skipped in this run and taken by the run for its screen.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <thread>

#include "tests/ui/conformance/conformance_driver.h"
#include "tests/ui/conformance/person_thread.h"
#include "ui/win32/classic_colours.h"
#include "ui/win32/wide_text.h"
#include "ui/win32/win32_window_system.h"

namespace orvandel::conformance {
namespace {

using win32::utf8Text;
using win32::wideText;

// WM_APP and above is the range left to applications, so no system message arrives under this
// number.
constexpr UINT kRunTask = WM_APP + 1;

// Runs one task of the person on the user-interface thread. The task is bound to a window, so any
// message loop of that thread delivers it, the loop inside a message box included. lParam owns a
// heap-allocated function that the poster gave up, and it is deleted here once the task has
// returned.
LRESULT CALLBACK postboxProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kRunTask) {
    auto* task = reinterpret_cast<std::function<void()>*>(lParam);
    (*task)();
    delete task;
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

std::string textOf(HWND hwnd) {
  // One place more than the length, for the terminating null that GetWindowTextW writes. The
  // resize then keeps only the characters it reports: "1.5" has length 3, takes a buffer of 4 and
  // ends as 3 characters. No text, or a failed call, gives an empty string.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      std::max(0, GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size())))));
  return utf8Text(text);
}

// The window class tells the program's own windows from the other top-level windows of the thread,
// such as message boxes.
bool isProgramWindow(HWND hwnd) {
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  return std::wstring_view(name) == L"OrvandelWindow";
}

// Lists the top-level windows of the calling thread, so it must run on the user-interface thread.
// The person's thread reaches it, and the helpers built on it, only through tasks. The vector
// travels through the callback's LPARAM, and TRUE keeps the enumeration going.
std::vector<HWND> threadWindows() {
  std::vector<HWND> windows;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM out) {
        reinterpret_cast<std::vector<HWND>*>(out)->push_back(hwnd);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  return windows;
}

// What the modality and placement rows see at the moment a window of the
// program is first shown: its rectangle as the binding asked for it (a
// window manager may move it later) and whether another window of the
// program was still enabled while a window owned by one was shown.
std::map<HWND, RECT> firstShownRect;
// Once set, it stays set until the next run clears it. The hook procedure gets no pointer to the
// driver, which is why its results are held at namespace scope.
std::atomic<bool> othersEnabledAtShow = false;
HHOOK showHook = nullptr;

// A WH_CALLWNDPROC hook sees a sent message before the window's own procedure does, so the
// rectangle is read before the window can react to being shown. WM_SHOWWINDOW also announces
// hiding, with a zero wParam, and that is passed over. The map keeps the first showing of a
// handle, so a later restore does not replace it.
LRESULT CALLBACK watchShowing(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (call->message == WM_SHOWWINDOW && call->wParam && isProgramWindow(call->hwnd) &&
        !firstShownRect.contains(call->hwnd)) {
      RECT r;
      GetWindowRect(call->hwnd, &r);
      firstShownRect[call->hwnd] = r;
      // An owned window counts as modal here. By the time it is shown, its owner and the other
      // visible program windows must already be disabled, or the flag is raised. A window without
      // an owner, such as the first one, is not checked.
      if (GetWindow(call->hwnd, GW_OWNER) != nullptr) {
        for (HWND other : threadWindows()) {
          if (other != call->hwnd && isProgramWindow(other) && IsWindowVisible(other) &&
              IsWindowEnabled(other)) {
            othersEnabledAtShow = true;
          }
        }
      }
    }
  }
  return CallNextHookEx(showHook, code, wParam, lParam);
}

// The virtual key of a letter is the code of its capital, hence 'A' for a key with no special
// meaning. The last return covers a value outside the enumeration.
WORD virtualKeyOf(Key key) {
  switch (key) {
    case Key::Escape: return VK_ESCAPE;
    case Key::Tab: return VK_TAB;
    case Key::Enter: return VK_RETURN;
    case Key::Space: return VK_SPACE;
    case Key::Backspace: return VK_BACK;
    case Key::Other: return 'A';
  }
  return 'A';
}

class Win32Driver final : public Driver {
 public:
  explicit Win32Driver(const Setup& setup)
      : setup_(setup), person_([this](std::function<void()> task) {
          // The task is moved to the heap because it must outlive this call, and postboxProcedure
          // deletes it. The postbox is read at each post, so run must have created it before the
          // person's thread starts.
          PostMessageW(postbox_, kRunTask, 0,
                       reinterpret_cast<LPARAM>(new std::function<void()>(std::move(task))));
        }) {}

  // Gives no value when the row can run here, else the reason for skipping it. Width, height, DPI
  // and scheme must all match: a row for 1920 x 1080 at 144 DPI is skipped on a screen of that
  // size at 96.
  std::optional<std::string> platformLimit(std::string_view) const override {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // The scheme of the run, by its colours: Wine reports no high-contrast
    // flag whatever its registry says (see highContrastFlagOfWine).
    const bool high = GetSysColor(COLOR_BTNFACE) == RGB(0, 0, 0);
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    if (width == setup_.screen.width && height == setup_.screen.height &&
        dpi == setup_.screen.dpi && high == setup_.highContrast) {
      return std::nullopt;
    }
    return "taken by the run on a " + std::to_string(setup_.screen.width) + " x " +
           std::to_string(setup_.screen.height) + " screen at " +
           std::to_string(setup_.screen.dpi) + " DPI" +
           (setup_.highContrast ? " in high contrast" : "") + "; this run's is " +
           std::to_string(width) + " x " + std::to_string(height) + " at " + std::to_string(dpi) +
           (high ? " in high contrast" : "");
  }

  // The calling thread becomes the user-interface thread, and the person acts from a second one.
  // The postbox must exist before that thread starts, and the hook before the main window opens,
  // or its first showing would go unrecorded. Tasks posted before the window is there wait in this
  // thread's queue.
  void run(const std::function<void()>& person) override {
    WNDCLASSW postboxClass{};
    postboxClass.lpfnWndProc = postboxProcedure;
    postboxClass.hInstance = GetModuleHandleW(nullptr);
    postboxClass.lpszClassName = L"ConformancePostbox";
    // The class stays registered after the run. In a later run of the same process this call fails
    // without effect, and the postbox is created from the earlier registration.
    RegisterClassW(&postboxClass);
    postbox_ = CreateWindowExW(0, L"ConformancePostbox", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    firstShownRect.clear();
    othersEnabledAtShow = false;
    showHook = SetWindowsHookExW(WH_CALLWNDPROC, watchShowing, nullptr, GetCurrentThreadId());
    // Wine reports no high-contrast flag (the test below shows it): the
    // binding is told that the scheme the run set is one.
    if (setup_.highContrast) win32::assumeHighContrastForTests(true);
    ui_ = std::make_unique<win32::Win32WindowSystem>();
    std::atomic<bool> done = false;
    std::thread beside([&] {
      person();
      // Closes whatever the person left open, from the top down. A message box is answered first,
      // and disabled windows are passed over until what is modal over them has gone. A main window
      // under a modal window under a box thus needs three passes: box, modal window, main window.
      while (!person_.ask([&] { return windowOf(WindowKey::MainWindow) == nullptr; })) {
        person_.act([&] {
          if (HWND box = messageBox()) {
            PostMessageW(box, WM_COMMAND, IDOK, 0);
            return;
          }
          for (HWND hwnd : threadWindows()) {
            if (isProgramWindow(hwnd) && IsWindowEnabled(hwnd)) PostMessageW(hwnd, WM_CLOSE, 0, 0);
          }
        });
      }
      // Posted rather than set from this thread, since the message carrying it also wakes the
      // GetMessageW below, which would otherwise go on blocking.
      person_.post([&] { done = true; });
    });
    ui_->openWindow(WindowKey::MainWindow);
    ui_->runEventLoop();
    MSG message;
    // The person may still have questions after the binding's loop has ended, and they are
    // answered only while this thread dispatches messages. If the closing task has already run
    // inside that loop, this one is not entered.
    while (!done && GetMessageW(&message, nullptr, 0, 0) > 0) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    // Joined only after the loop, because the person's thread waits for answers from this one, and
    // before the window system goes, because its tasks use it.
    beside.join();
    ui_.reset();
    win32::assumeHighContrastForTests(std::nullopt);
    UnhookWindowsHookEx(showHook);
    DestroyWindow(postbox_);
  }

  void chooseMenuCommand(std::string_view command) override {
    person_.act([this, command] {
      const auto& menu = windowDefinition(WindowKey::MainWindow).menu;
      for (std::size_t k = 0; k < menu.size(); ++k) {
        // The command number is the item's position in the flat menu list plus one, with titles
        // counted: the first command under the first title is item 1 and has number 2. Level 1
        // keeps a title with the same text from matching. Posting lets the task end before the
        // command runs, even if that opens a modal window.
        if (menu[k].level == 1 && menu[k].text == command) {
          PostMessageW(windowOf(WindowKey::MainWindow), WM_COMMAND, k + 1, 0);
        }
      }
    });
  }

  void typeText(std::string_view text) override {
    person_.act([text] {
      HWND target = keyTarget();
      // One WM_CHAR for each UTF-16 unit, without key messages. The target is taken once, so the
      // whole text goes to the control that had the focus at the start.
      for (wchar_t c : wideText(text)) PostMessageW(target, WM_CHAR, c, 1);
    });
  }

  void press(Key key, KeyModifiers modifiers) override {
    person_.act([key, modifiers] {
      BYTE state[256];
      GetKeyboardState(state);
      // The high bit of an entry means that the key is down. The state is set before the key is
      // posted, so whatever handles the key finds the modifiers held.
      state[VK_SHIFT] = modifiers.shift ? 0x80 : 0;
      state[VK_CONTROL] = modifiers.control ? 0x80 : 0;
      SetKeyboardState(state);
      HWND target = keyTarget();
      const WORD vk = virtualKeyOf(key);
      const UINT scan = MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
      // The low word of lParam is the repeat count and the scan code starts at bit 16. Releasing
      // also sets the top two bits, for a key that was down and is going up. Tab, with scan code
      // 0x0F, gives 0x000F0001 and then 0xC00F0001.
      PostMessageW(target, WM_KEYDOWN, vk, 1 | (scan << 16));
      PostMessageW(target, WM_KEYUP, vk, 1 | (scan << 16) | 0xC0000000U);
    });
    // The modifiers let go once the key has been handled.
    person_.act([] {
      // This task is queued behind the two key messages, so they are taken out first.
      BYTE state[256];
      GetKeyboardState(state);
      state[VK_SHIFT] = state[VK_CONTROL] = 0;
      SetKeyboardState(state);
    });
  }

  void clickButton(WindowKey window, std::string_view button) override {
    person_.act([this, window, button] {
      HWND control = controlOf(window, button);
      RECT r;
      GetClientRect(control, &r);
      // A client rectangle starts at 0, 0, so half its right and bottom edges is the middle: 45,
      // 15 for a button of 90 x 30. The pointer itself does not move.
      const LPARAM at = MAKELPARAM(r.right / 2, r.bottom / 2);
      PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, at);
      PostMessageW(control, WM_LBUTTONUP, 0, at);
    });
  }

  void clickWindow(WindowKey window) override {
    // What the system sends a disabled window under the pointer at a press.
    person_.act([this, window] {
      HWND hwnd = windowOf(window);
      // A disabled window gets no button message, only this one, with the hit-test code in the low
      // word and the mouse message in the high word. It is sent, not posted, so the window has
      // reacted when the task ends.
      SendMessageW(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd),
                   MAKELPARAM(static_cast<WORD>(HTERROR), WM_LBUTTONDOWN));
    });
  }

  void minimize(WindowKey window) override {
    person_.act([this, window] { ShowWindow(windowOf(window), SW_MINIMIZE); });
  }

  void requestClose(WindowKey window) override {
    // The system command is what the close button of a title bar gives, so the request takes the
    // same way through the window procedure.
    person_.act([this, window] { PostMessageW(windowOf(window), WM_SYSCOMMAND, SC_CLOSE, 0); });
  }

  void dismissMessage() override {
    person_.act([this] {
      if (HWND box = messageBox()) PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
  }

  bool callOpenWindow(WindowKey window) override {
    return person_.ask([this, window] { return ui_->openWindow(window); });
  }

  std::string fatalErrorOfReading(WindowKey window, std::string_view control) override {
    return person_.ask([this, window, control] {
      std::string error;
      // The handler writes to a local string, so it must be taken off again before the task
      // returns. The result is empty when reading reports no error.
      ui_->interceptFatalErrors([&](std::string_view message) { error = message; });
      ui_->readText(window, control);
      ui_->interceptFatalErrors(nullptr);
      return error;
    });
  }

  bool isOpen(WindowKey window) override {
    return person_.ask([this, window] { return windowOf(window) != nullptr; });
  }
  int instancesOf(WindowKey window) override {
    return person_.ask([window] {
      const std::wstring title = wideText(windowDefinition(window).title);
      int count = 0;
      for (HWND hwnd : threadWindows()) count += isProgramWindow(hwnd) && textOfW(hwnd) == title;
      return count;
    });
  }
  bool isEnabled(WindowKey window) override {
    return person_.ask([this, window] { return IsWindowEnabled(windowOf(window)) != FALSE; });
  }
  bool isMinimized(WindowKey window) override {
    return person_.ask([this, window] { return IsIconic(windowOf(window)) != FALSE; });
  }
  bool isActive(WindowKey window) override {
    return person_.ask([this, window] {
      HWND hwnd = windowOf(window);
      // GetActiveWindow answers for the calling thread's own queue, so this must be asked on the
      // user-interface thread. An iconic window is not counted even when it is still the active
      // one.
      return hwnd != nullptr && GetActiveWindow() == hwnd && !IsIconic(hwnd);
    });
  }
  std::string controlText(WindowKey window, std::string_view control) override {
    return person_.ask([this, window, control] { return textOf(controlOf(window, control)); });
  }
  std::string focusedControl(WindowKey window) override {
    return person_.ask([this, window] {
      HWND focus = GetFocus();
      HWND hwnd = windowOf(window);
      if (focus == nullptr || hwnd == nullptr || GetParent(focus) != hwnd) return std::string();
      // The control's number is its index in the definition, the reverse of controlOf. A focus on
      // the window itself fails the parent test above, and a number outside the list gives an
      // empty name.
      const auto index = static_cast<std::size_t>(GetDlgCtrlID(focus));
      const auto& controls = windowDefinition(window).controls;
      return index < controls.size() ? std::string(controls[index].name) : std::string();
    });
  }
  bool focusedTextSelected(WindowKey) override {
    return person_.ask([] {
      DWORD start = 0, end = 0;
      HWND focus = GetFocus();
      SendMessageW(focus, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
      wchar_t name[16] = {};
      GetClassNameW(focus, name, 16);
      // The selection must run from 0 to the text's length: 0 to 3 for "1.5". An empty edit box
      // counts as selected, since both ends and the length are 0.
      return std::wstring_view(name) == L"Edit" && start == 0 &&
             end == static_cast<DWORD>(GetWindowTextLengthW(focus));
    });
  }
  std::optional<ShownMessage> shownMessage() override {
    return person_.ask([this]() -> std::optional<ShownMessage> {
      HWND box = messageBox();
      if (box == nullptr) return std::nullopt;
      ShownMessage shown{textOf(box), textOf(GetDlgItem(box, 0xFFFF)),
                         textOf(GetDlgItem(box, IDOK)), std::nullopt};
      HWND owner = GetWindow(box, GW_OWNER);
      // Relies on the window keys running without gaps from 0 up to Count. The owner stays unset
      // when no open program window owns the box.
      for (int k = 0; k < static_cast<int>(WindowKey::Count); ++k) {
        const auto key = static_cast<WindowKey>(k);
        if (owner != nullptr && windowOf(key) == owner) shown.owner = key;
      }
      return shown;
    });
  }
  std::optional<OuterRect> outerRect(WindowKey window) override {
    return person_.ask([this, window]() -> std::optional<OuterRect> {
      // Looked up by the live handle, so a window that has been closed has no rectangle any more.
      // The values are passed on as Windows gave them, without scaling.
      const auto it = firstShownRect.find(windowOf(window));
      if (it == firstShownRect.end()) return std::nullopt;
      const RECT& r = it->second;
      return OuterRect{r.left, r.top, r.right - r.left, r.bottom - r.top};
    });
  }
  ControlColours coloursOf(WindowKey window, std::string_view control) override {
    return person_.ask([this, window, control] {
      HWND hwnd = controlOf(window, control);
      const ControlDefinition* c = findControl(windowDefinition(window), control);
      // A disabled or read-only edit box asks its parent for colours with the message for static
      // text, not the one for edit boxes.
      const bool editable = c->kind == ControlKind::EditBox && c->enabled && !c->readOnly;
      HDC dc = GetDC(hwnd);
      // The parent is asked as it is before a control paints: its answer leaves the text and
      // background colours in the device context, and they are read back from there before it is
      // released.
      SendMessageW(GetParent(hwnd), editable ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC,
                   reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd));
      const COLORREF text = GetTextColor(dc), background = GetBkColor(dc);
      ReleaseDC(hwnd, dc);
      const auto hex = [](COLORREF colour) {
        // A COLORREF holds red in its lowest byte, so the bytes are turned round: RGB(255, 128, 0)
        // is stored as 0x0080FF and becomes 0xFF8000.
        return (unsigned{GetRValue(colour)} << 16) | (unsigned{GetGValue(colour)} << 8) |
               GetBValue(colour);
      };
      return ControlColours{hex(text), hex(background)};
    });
  }
  bool othersTookInputOnceModalVisible() override {
    return person_.ask([] { return othersEnabledAtShow.load(); });
  }

 private:
  static std::wstring textOfW(HWND hwnd) { return wideText(textOf(hwnd)); }

  // The focused control, or the active window when no control has the
  // focus: there a key goes, as the system sends it.
  static HWND keyTarget() {
    HWND focus = GetFocus();
    return focus != nullptr ? focus : GetActiveWindow();
  }

  // Finds a window by its title, so the titles of the definitions must differ from each other and
  // stay unchanged while a window is open. Null means that it is not open.
  static HWND windowOf(WindowKey key) {
    const std::wstring title = wideText(windowDefinition(key).title);
    for (HWND hwnd : threadWindows()) {
      if (isProgramWindow(hwnd) && textOfW(hwnd) == title) return hwnd;
    }
    return nullptr;
  }

  static HWND controlOf(WindowKey window, std::string_view name) {
    const WindowDefinition& definition = windowDefinition(window);
    const ControlDefinition* control = findControl(definition, name);
    if (control == nullptr) return nullptr;
    // The pointer difference is the control's index, which is also its dialog number: the third
    // control has number 2. It holds only while findControl returns an element of this same
    // definition.
    return GetDlgItem(windowOf(window), static_cast<int>(control - definition.controls.data()));
  }

  // #32770 is the system's class for dialog boxes, so any visible dialog of the thread would be
  // taken for the message box.
  static HWND messageBox() {
    for (HWND hwnd : threadWindows()) {
      wchar_t name[16] = {};
      GetClassNameW(hwnd, name, 16);
      if (std::wstring_view(name) == L"#32770" && IsWindowVisible(hwnd)) return hwnd;
    }
    return nullptr;
  }

  Setup setup_;
  // Valid only during run, which creates and destroys it.
  HWND postbox_ = nullptr;
  std::unique_ptr<win32::Win32WindowSystem> ui_;
  PersonThread person_;
};

// The platform limit behind assumeHighContrastForTests: in the run whose
// prefix holds the black high-contrast scheme, Wine still reports the flag
// off. Should Wine learn the flag, this fails and the assumption can go.
TEST(Win32UnderWine, ReportsNoHighContrastFlagForAHighContrastScheme) {
  if (GetSysColor(COLOR_BTNFACE) != RGB(0, 0, 0)) GTEST_SKIP() << "not the high-contrast run";
  HIGHCONTRASTW contrast{};
  // Windows reads the structure's size from this field, so it must be set before the call.
  contrast.cbSize = sizeof contrast;
  SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0);
  EXPECT_EQ(contrast.dwFlags & HCF_HIGHCONTRASTON, 0U);
}

}  // namespace

// The Qt driver defines the same function, so a test program links one of the two drivers and the
// rows need not know which.
std::unique_ptr<Driver> makeDriver(const Setup& setup) {
  return std::make_unique<Win32Driver>(setup);
}

}  // namespace orvandel::conformance
