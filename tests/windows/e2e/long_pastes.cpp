// SPDX-License-Identifier: MIT
#include "tests/windows/e2e/long_pastes.h"

#include <chrono>
#include <string>
#include <string_view>

#include "tests/windows/e2e/driving.h"
#include "ui/model/window_definition.h"
#include "ui/win32/wide_text.h"

namespace orvandel::e2e {

namespace {

using win32::wideText;

// The whole text of a box, however long.
std::wstring wholeTextOf(HWND box) {
  // WM_GETTEXTLENGTH leaves out the terminating null but WM_GETTEXT counts it in the buffer size,
  // hence the one extra character. The count that WM_GETTEXT returns leaves it out again, so the
  // resize drops it.
  const auto length = SendMessageW(box, WM_GETTEXTLENGTH, 0, 0);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const auto n = SendMessageW(box, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(n));
  return text;
}

// `piece` repeated to `bytes` bytes of UTF-8, cut at a character.
std::wstring mebibyteOf(std::string_view piece, std::size_t bytes) {
  // Whole pieces are added while they fit, and ASCII zeros fill the rest, so no multi-byte
  // character is split. With a 7-byte piece and 20 bytes, two pieces make 14 and six zeros follow.
  std::string text;
  while (text.size() + piece.size() <= bytes) text += piece;
  text.resize(bytes, '0');
  return wideText(text);
}

}  // namespace

void checkLongPastes(HWND main) {
  struct Target {
    WindowKey key;
    const char* box;
    std::string_view piece;
  };
  const Target targets[] = {
      {WindowKey::LiFujunWindow, "编辑框3", "1500，１２．５ｅ３ 水位 0.7e+ 流量 Ｑ＝１５００ "},
      {WindowKey::AboutWindow, "编辑框1", "说明 word，１２．５ 水位 流量 Ｑ＝１５００\r\n"},
  };
  for (const Target& target : targets) {
    const WindowDefinition& definition = windowDefinition(target.key);
    const std::string name = std::string(windowKeyName(target.key)) + " " + target.box;
    HWND window = openFromMenu(main, target.key);
    check(window != nullptr, std::string(windowKeyName(target.key)) + " opened for a long paste");
    if (!window) continue;
    HWND box = boxOf(window, definition, target.box);
    // 1 << 20 is 1,048,576 bytes of UTF-8. text.size() below counts UTF-16 units and is smaller,
    // since a Chinese or full-width character takes three bytes but one unit.
    const std::wstring text = mebibyteOf(target.piece, std::size_t{1} << 20);
    check(putOnClipboard(text), "the clipboard holds 1 MiB for " + name);
    click(box);
    // Ctrl+V goes to whichever control has the focus, so the click must have taken effect first.
    waitFor([&] { return focusOf(window) == box; });
    // The whole text selected, so the paste replaces it (a classic
    // multi-line EDIT control has no Ctrl+A).
    SendMessageW(box, EM_SETSEL, 0, -1);
    const auto started = std::chrono::steady_clock::now();
    pressWithControl('V');
    bool whole = false;
    LRESULT length = 0;
    // Only the length is polled, which is cheap beside copying the text. SendMessageW waits for
    // the other program's reply, so the 130 s limit is tested between replies and a busy box can
    // overrun it.
    while (!whole && std::chrono::steady_clock::now() - started < std::chrono::seconds(130)) {
      length = SendMessageW(box, WM_GETTEXTLENGTH, 0, 0);
      whole = length == static_cast<LRESULT>(text.size());
      if (!whole) Sleep(20);
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - started)
                        .count();
    // The full text is fetched only once the length matches, and after ms was taken, so reading it
    // back does not count towards the paste time.
    check(whole && wholeTextOf(box) == text,
          "1 MiB pasted into " + name + " reads back whole (" + std::to_string(length) + " of " +
              std::to_string(text.size()) + " characters, " + std::to_string(ms) + " ms)");
    SetForegroundWindow(window);
    press(VK_ESCAPE);
    check(waitFor([&] { return !IsWindow(window); }), "Esc closes the window after the paste");
  }
}

}  // namespace orvandel::e2e
