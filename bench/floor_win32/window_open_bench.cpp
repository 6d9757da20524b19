// SPDX-License-Identifier: MIT
// Opening each window in-process on Windows, from its definition to its
// painted frame (every pending paint of the window and its controls done,
// RedrawWindow with RDW_UPDATENOW), through the program's Win32 binding and,
// interleaved, as a plain Win32 form with the same controls and pictures
// (plain_win32_form.h). bench/run-windows runs it under Wine on Xvfb.
//
// Usage: window_open_bench [ROUNDS]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/bench_report.h"
#include "bench/floor_win32/plain_win32_form.h"
#include "ui/shell/window_catalog.h"
#include "ui/win32/wide_text.h"
#include "ui/win32/win32_window_system.h"

using namespace orvandel;
using namespace orvandel::bench;

namespace {

// Everything the opening or closing left queued, so that the next one
// starts from a quiet queue.
void drainMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void paintNow(HWND hwnd) {
  RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  GdiFlush();
}

double openOurs(win32::Win32WindowSystem& windows, WindowKey key) {
  const std::wstring title = win32::wideText(windowDefinition(key).title);
  const Clock::time_point start = Clock::now();
  HWND hwnd = windows.openWindow(key) ? FindWindowW(L"OrvandelWindow", title.c_str()) : nullptr;
  if (!hwnd) {
    std::fprintf(stderr, "window_open_bench: %s did not open\n",
                 std::string(windowKeyName(key)).c_str());
    std::exit(1);
  }
  paintNow(hwnd);
  const double ms = millisecondsSince(start);
  SendMessageW(hwnd, WM_CLOSE, 0, 0);
  drainMessages();
  return ms;
}

double openFloor(WindowKey key) {
  const Clock::time_point start = Clock::now();
  HWND hwnd = openPlainWin32Form(windowDefinition(key));
  paintNow(hwnd);
  const double ms = millisecondsSince(start);
  destroyPlainWin32Form(hwnd);
  drainMessages();
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 30;
  win32::Win32WindowSystem windows;
  auto figure = [](WindowKey key) {
    return "window open, " + std::string(windowKeyName(key)) + " (Wine)";
  };
  for (WindowKey key : kAllWindowKeys) {
    printFigure(figure(key), "ms", "plain Win32 form", "ratio<=1.2");
  }
  // The first openings load fonts and decode the pictures; they are the start's cost.
  for (int warm = 0; warm < 3; ++warm) {
    for (WindowKey key : kAllWindowKeys) {
      openOurs(windows, key);
      openFloor(key);
    }
  }
  for (int round = 0; round < rounds; ++round) {
    for (WindowKey key : kAllWindowKeys) {
      // Alternate which goes first, so neither always finds the caches warm.
      if (round % 2 == 0) {
        printSample(figure(key), "ours", openOurs(windows, key));
        printSample(figure(key), "floor", openFloor(key));
      } else {
        printSample(figure(key), "floor", openFloor(key));
        printSample(figure(key), "ours", openOurs(windows, key));
      }
    }
  }
  return 0;
}
