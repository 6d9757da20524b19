// SPDX-License-Identifier: MIT
// The Windows program: the main window and its event loop. It reads no
// argument, no setting and no file.
#include <windows.h>

#include "core/environment/floating_point_environment.h"
#include "ui/win32/fatal_error.h"
#include "ui/win32/win32_window_system.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  orvandel::prepareFloatingPointEnvironment();
  orvandel::win32::Win32WindowSystem windows;
  if (!windows.openWindow(orvandel::WindowKey::MainWindow)) {
    orvandel::win32::fatalError("载入启动窗口失败");
  }
  windows.runEventLoop();
  return 0;
}
