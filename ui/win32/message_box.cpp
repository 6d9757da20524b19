// SPDX-License-Identifier: MIT
#include "ui/win32/message_box.h"

#include <string>

#include "ui/win32/wide_text.h"

namespace orvandel::win32 {

namespace {

thread_local HHOOK okButtonHook = nullptr;

bool isDialog(HWND hwnd) {
  wchar_t name[8] = {};
  return GetClassNameW(hwnd, name, 8) > 0 && std::wstring_view(name) == L"#32770";
}

// The box's OK button gets its Chinese caption when the box activates. The
// hook then goes at once: windows activated later (the owner, once the box
// has closed) keep their texts.
LRESULT CALLBACK renameOkButton(int code, WPARAM wParam, LPARAM lParam) {
  const HHOOK hook = okButtonHook;
  if (code == HCBT_ACTIVATE) {
    const auto box = reinterpret_cast<HWND>(wParam);
    if (isDialog(box)) {
      if (HWND ok = GetDlgItem(box, IDOK)) SetWindowTextW(ok, L"确定");
      UnhookWindowsHookEx(hook);
      okButtonHook = nullptr;
    }
  }
  return CallNextHookEx(hook, code, wParam, lParam);
}

}  // namespace

void messageBox(HWND owner, std::string_view text, std::string_view title, UINT style) {
  const std::wstring wideMessage = wideText(text);
  const std::wstring wideTitle = wideText(title);
  if (okButtonHook) UnhookWindowsHookEx(okButtonHook);
  okButtonHook = SetWindowsHookExW(WH_CBT, renameOkButton, nullptr, GetCurrentThreadId());
  MessageBoxW(owner, wideMessage.c_str(), wideTitle.c_str(),
              style | MB_OK | (owner ? MB_APPLMODAL : MB_TASKMODAL));
  if (okButtonHook) UnhookWindowsHookEx(okButtonHook);
  okButtonHook = nullptr;
}

}  // namespace orvandel::win32
