// SPDX-License-Identifier: MIT
// Drives the real orvandel.exe as a person would: opens each menu command
// with F10, the arrow keys and Enter (menu handles do not cross processes
// under Wine), finds each box by its control ID (its index in the window's
// definition), types with SendInput into the control that has the focus,
// clicks with the mouse, reads every box with WM_GETTEXT (every control
// again after each message box) and the focus from the GUI thread's state,
// and checks outer sizes, centring, modality, the message boxes and the
// worked examples (worked_examples.cpp). Saves a screenshot of every window
// (screenshots.cpp); the input and reading helpers are in driving.cpp.
// Usage: orvandel_driver PROGRAM [SCREENSHOT_DIR]
//        orvandel_driver --fatal-error PROBE [SCREENSHOT_DIR]
//        orvandel_driver --long-paste PROGRAM [SCREENSHOT_DIR]   (long_pastes.h alone)
#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "tests/windows/e2e/driving.h"
#include "tests/windows/e2e/long_pastes.h"
#include "tests/windows/e2e/screenshots.h"
#include "tests/windows/e2e/worked_examples.h"
#include "ui/model/window_definition.h"

namespace orvandel::e2e {
namespace {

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
    runWorkedExamples(main);
    openAndClose(main, WindowKey::FormulaNotesWindow);
    openAndClose(main, WindowKey::AboutWindow);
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
}  // namespace orvandel::e2e

int wmain(int argc, wchar_t** argv) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const bool fatal = argc > 1 && std::wstring_view(argv[1]) == L"--fatal-error";
  const bool longPastes = argc > 1 && std::wstring_view(argv[1]) == L"--long-paste";
  const int first = fatal || longPastes ? 2 : 1;
  if (argc < first + 1) {
    std::printf("usage: orvandel_driver [--fatal-error | --long-paste] PROGRAM [SCREENSHOT_DIR]\n");
    return 2;
  }
  if (argc > first + 1) orvandel::e2e::screenshotDir = argv[first + 1];
  return fatal ? orvandel::e2e::runFatalError(argv[first])
               : orvandel::e2e::run(argv[first], longPastes);
}
