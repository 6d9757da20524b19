// SPDX-License-Identifier: MIT
// A page whose program addresses a window that is not open, as no handler
// of the program does: the run-time error box, then the end page.
#include "ui/web/web_window_system.h"

int main() {
  orvandel::WebWindowSystem windows;
  windows.openWindow(orvandel::WindowKey::MainWindow);
  windows.readText(orvandel::WindowKey::AboutWindow, "编辑框1");
  windows.runEventLoop();
  return 0;
}
