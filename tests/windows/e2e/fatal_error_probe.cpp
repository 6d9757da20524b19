// SPDX-License-Identifier: MIT
// A test-only program that links the Win32 binding and reads a box of a
// window that is not open: the binding must show the run-time error box
// and end the program with exit status −1.
#include <windows.h>

#include "ui/win32/win32_window_system.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  orvandel::win32::Win32WindowSystem windows;
  windows.readText(orvandel::WindowKey::DaubuissonWindow, "编辑框1");
  return 0;  // not reached
}
