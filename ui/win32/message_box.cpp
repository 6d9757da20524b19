// SPDX-License-Identifier: MIT
#include "ui/win32/message_box.h"

#include <string>

#include "ui/win32/wide_text.h"

namespace orvandel::win32 {

namespace {

thread_local HHOOK okButtonHook = nullptr;

// The box's OK button gets its Chinese caption when the box activates; the
// hook is for this thread alone and ends with the box.
LRESULT CALLBACK renameOkButton(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) {
    const auto box = reinterpret_cast<HWND>(wParam);
    if (HWND ok = GetDlgItem(box, IDOK)) SetWindowTextW(ok, L"确定");
  }
  return CallNextHookEx(okButtonHook, code, wParam, lParam);
}

}  // namespace

void messageBox(HWND owner, std::string_view text, std::string_view title, UINT style) {
  const std::wstring wideMessage = wideText(text);
  const std::wstring wideTitle = wideText(title);
  HHOOK outer = okButtonHook;  // a box opened from within another box
  okButtonHook = SetWindowsHookExW(WH_CBT, renameOkButton, nullptr, GetCurrentThreadId());
  MessageBoxW(owner, wideMessage.c_str(), wideTitle.c_str(),
              style | MB_OK | (owner ? MB_APPLMODAL : MB_TASKMODAL));
  if (okButtonHook) UnhookWindowsHookEx(okButtonHook);
  okButtonHook = outer;
}

void fatalError(std::string_view message) {
  std::string text = "运行时出错!\r\n\r\n错误信息：";
  text += message;
  text += "\r\n";
  messageBox(nullptr, text, "错误", MB_ICONERROR);
  ExitProcess(static_cast<UINT>(-1));
}

}  // namespace orvandel::win32
