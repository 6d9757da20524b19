// SPDX-License-Identifier: MIT
#include "tests/windows/e2e/worked_examples.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/worked_examples.h"
#include "tests/windows/e2e/driving.h"
#include "tests/windows/e2e/screenshots.h"
#include "ui/calculators/calculator_rows.h"
#include "ui/model/tab_order.h"
#include "ui/model/window_definition.h"
#include "ui/win32/wide_text.h"

namespace orvandel::e2e {

namespace {

using win32::wideText;

using examples::BoxText;
using examples::WorkedExample;

// Every control's text, read again from the window.
std::vector<std::string> allTexts(HWND window, const WindowDefinition& definition) {
  std::vector<std::string> texts;
  for (std::size_t k = 0; k < definition.controls.size(); ++k) {
    texts.push_back(std::string(definition.controls[k].name) + "=" +
                    textOf(GetDlgItem(window, static_cast<int>(k))));
  }
  return texts;
}

// Tab walks the window model's tab order and comes back round; Shift+Tab
// goes the other way.
void checkTabOrder(HWND window, const WindowDefinition& definition) {
  const std::vector<const ControlDefinition*> order = tabOrder(definition);
  if (order.empty()) return;
  click(boxOf(window, definition, order.front()->name));
  std::string walked(order.front()->name);
  bool ok = true;
  for (std::size_t k = 1; k <= order.size(); ++k) {
    press(VK_TAB);
    const std::string_view expected = order[k % order.size()]->name;
    HWND target = boxOf(window, definition, expected);
    ok = waitFor([&] { return focusOf(window) == target; }) && ok;
    walked += " -> " + std::string(expected);
  }
  key(VK_SHIFT, false);
  press(VK_TAB);
  key(VK_SHIFT, true);
  HWND last = boxOf(window, definition, order.back()->name);
  ok = waitFor([&] { return focusOf(window) == last; }) && ok;
  check(ok, "Tab order " + walked + ", Shift+Tab back to " + std::string(order.back()->name));
  // The next click may land where the first one did: not a double click.
  Sleep(GetDoubleClickTime() + 100);
}

// Types the example into the box that has the focus, without a click: the
// first box has it at opening, Tab moves to the next and selects its text,
// Space on 按钮1 calculates.
void typeByKeys(HWND window, const WindowDefinition& definition, const WorkedExample& example) {
  const std::string key(windowKeyName(example.window));
  for (const ControlDefinition* stop : tabOrder(definition)) {
    HWND control = boxOf(window, definition, stop->name);
    check(waitFor([&] { return focusOf(window) == control; }),
          key + ": " + std::string(stop->name) + " has the focus");
    if (stop->kind == ControlKind::Button) {
      press(VK_SPACE);
      return;
    }
    for (const BoxText& typed : example.typed) {
      if (stop->name != typed.box) continue;
      const std::string text(typed.text);
      typeText(text);
      check(waitFor([&] { return textOf(control) == text; }),
            key + " typed " + std::string(typed.box) + " = \"" + textOf(control) + "\"");
    }
    press(VK_TAB);
  }
}

// A window of another program in front of everything.
HWND otherProgramsWindow() {
  HWND other = CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 80,
                               40, nullptr, nullptr, nullptr, nullptr);
  SetForegroundWindow(other);
  waitFor([&] { return GetForegroundWindow() == other; });
  return other;
}

void clickDisabledMain(HWND main) {
  RECT spot;
  GetWindowRect(main, &spot);
  clickAt(spot.left + 40, (spot.top + spot.bottom) / 2);
}

// Opens the calculator from the menu and works through its first worked
// example.
void runExample(HWND main, const CalculatorRow& calculator) {
  const std::string key(windowKeyName(calculator.key));
  const WorkedExample* found = examples::firstExampleOf(calculator.key);
  check(found != nullptr, key + " has a worked example");
  if (!found) return;
  const WorkedExample& example = *found;
  const WindowDefinition& definition = windowDefinition(calculator.key);
  HWND window = openFromMenu(main, calculator.key);
  check(window != nullptr, key + " opened from the menu");
  if (!window) return;
  check(!IsWindowEnabled(main), "main window disabled as soon as " + key + " is visible");
  checkPlacement(window, definition);
  check(GetWindow(window, GW_OWNER) == main, key + " owned by the main window");
  screenshot(window, key);
  for (const BoxText& typed : example.typed) {
    std::printf("info %s %s is named \"%s\"\n", key.c_str(), std::string(typed.box).c_str(),
                accessibleName(boxOf(window, definition, typed.box)).c_str());
  }

  typeByKeys(window, definition, example);
  HWND result = boxOf(window, definition, "编辑框8");
  waitFor([&] { return !textOf(result).empty(); });
  for (const BoxText& expected : example.shown) {
    const std::string shown = textOf(boxOf(window, definition, expected.box));
    check(shown == expected.text, key + " " + std::string(expected.box) + " = \"" + shown +
                                      "\", expected \"" + std::string(expected.text) + "\"");
  }
  // Every other box keeps the text its definition gives it: g still reads
  // 9.81, and the click wrote no box that the example does not show.
  for (const ControlDefinition& control : definition.controls) {
    if (control.kind != ControlKind::EditBox) continue;
    const auto named = [&](const BoxText& box) { return box.box == control.name; };
    if (std::ranges::any_of(example.typed, named) || std::ranges::any_of(example.shown, named)) {
      continue;
    }
    const std::string shown = textOf(boxOf(window, definition, control.name));
    check(shown == control.text, key + " " + std::string(control.name) + " = \"" + shown +
                                     "\" after the click, expected \"" + std::string(control.text) +
                                     "\"");
  }
  screenshot(window, key + "-result");

  // With another program's window in front, a click on the part of the
  // disabled main window that the modal one leaves free brings the modal
  // window forward.
  HWND other = otherProgramsWindow();
  clickDisabledMain(main);
  check(waitFor([&] { return GetForegroundWindow() == window; }),
        "a click on the disabled main window activates " + key);
  DestroyWindow(other);
  checkTabOrder(window, definition);

  // An emptied input box: the one warning, owned by the window, with 确定.
  const std::string_view firstBox = example.typed.front().box;
  check(replaceText(window, boxOf(window, definition, firstBox), ""),
        key + " emptied " + std::string(firstBox));
  HWND button = boxOf(window, definition, "按钮1");
  click(button);
  HWND box = nullptr;
  waitFor([&] { return (box = FindWindowW(L"#32770", L"警告！！！")) != nullptr; });
  check(box != nullptr, key + " warns of the empty box");
  if (box) {
    const std::vector<std::string> before = allTexts(window, definition);
    check(GetWindow(box, GW_OWNER) == window, "the warning is owned by " + key);
    check(textOf(GetDlgItem(box, IDOK)) == "确定",
          "the warning's button reads 确定, not \"" + textOf(GetDlgItem(box, IDOK)) + "\"");
    check(textOf(GetDlgItem(box, 0xFFFF)) == "参数不能为空，请将参数输入完整再点击计算",
          "the warning's text");
    if (calculator.key == WindowKey::HydraulicsWindow) screenshot(box, "message-box");
    HWND otherAgain = otherProgramsWindow();
    clickDisabledMain(main);
    check(waitFor([&] { return GetForegroundWindow() == box; }),
          "a click on the disabled main window activates the warning");
    DestroyWindow(otherAgain);
    SetForegroundWindow(box);
    press(VK_RETURN);
    check(waitFor([&] { return !IsWindow(box); }), "Enter dismisses the warning");
    // The window active again, its focus where it was, every text as before.
    check(waitFor([&] { return GetForegroundWindow() == window && focusOf(window) == button; }),
          key + " has the focus on 按钮1 again after the warning");
    const std::vector<std::string> after = allTexts(window, definition);
    std::string changed;
    for (std::size_t k = 0; k < before.size(); ++k) {
      if (before[k] != after[k]) changed += " " + before[k] + " -> " + after[k];
    }
    check(changed.empty(), "every control of " + key + " reads as before the warning" + changed);
    // Space works at once: the warning again.
    press(VK_SPACE);
    HWND again = nullptr;
    check(waitFor([&] { return (again = FindWindowW(L"#32770", L"警告！！！")) != nullptr; }),
          "Space on the focused 按钮1 warns again");
    if (again) {
      SetForegroundWindow(again);
      press(VK_RETURN);
      waitFor([&] { return !IsWindow(again); });
    }
  }

  SetForegroundWindow(window);
  click(boxOf(window, definition, example.typed.back().box));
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

}  // namespace

void runWorkedExamples(HWND main) {
  for (const CalculatorRow& calculator : kCalculatorRows) runExample(main, calculator);
}

void openAndClose(HWND main, WindowKey key) {
  const WindowDefinition& definition = windowDefinition(key);
  const std::string name(windowKeyName(key));
  HWND window = openFromMenu(main, key);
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

// The read-me box's running-hand face carries the read-me text's characters
// alone. Typed or pasted characters it lacks turn the whole box to the
// default Chinese face, which draws them; without them the box shows the
// running hand again. The top line's pixels tell which face shows.
void checkReadMeFaceFollowsText(HWND main) {
  const WindowDefinition& definition = windowDefinition(WindowKey::AboutWindow);
  HWND window = openFromMenu(main, WindowKey::AboutWindow);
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

}  // namespace orvandel::e2e
