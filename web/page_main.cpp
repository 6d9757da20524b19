// SPDX-License-Identifier: MIT
// The program in the page: the main window and its event loop, as on the
// desktop. WebAssembly rounds to nearest and never traps, so the
// floating-point environment needs no preparing. When the loop ends, the
// page says so and offers a new start, which runs main again.
#include <emscripten.h>

#include "ui/web/web_window_system.h"

// clang-format off
EM_JS(void, pageProgramEnded, (int status), { OrvandelWindows.ended(status); });
// clang-format on

int main() {
  {
    orvandel::WebWindowSystem windows;
    if (!windows.openWindow(orvandel::WindowKey::MainWindow)) {
      windows.endWithFatalError("载入启动窗口失败");
    }
    windows.runEventLoop();
  }
  pageProgramEnded(0);
  return 0;
}
