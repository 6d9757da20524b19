// SPDX-License-Identifier: MIT
// Opening each window in-process, from its definition to its first painted
// frame, through the program's Qt binding and, interleaved, as a plain Qt
// form with the same widgets and pictures (floor/plain_form.h). Runs on the
// platform Qt is given (offscreen by default; bench/run also runs it on Xvfb).
//
// Usage: window_open_bench [ROUNDS]
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <QApplication>
#include <QGuiApplication>

#include "bench/bench_report.h"
#include "bench/floor/plain_form.h"
#include "bench/paint_watch.h"
#include "ui/qt/qt_window_system.h"
#include "ui/qt/top_level_window.h"
#include "ui/shell/window_catalog.h"

using namespace orvandel;
using namespace orvandel::bench;

namespace {

double openOurs(QtWindowSystem& windows, PaintWatch& watch, WindowKey key) {
  watch.expect();
  const Clock::time_point start = Clock::now();
  if (!windows.openWindow(key) || !watch.wait()) {
    std::fprintf(stderr, "window_open_bench: %s did not paint\n",
                 std::string(windowKeyName(key)).c_str());
    std::exit(1);
  }
  const double ms = millisecondsSince(start);
  windows.window(key)->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return ms;
}

double openFloor(PaintWatch& watch, WindowKey key) {
  watch.expect();
  const Clock::time_point start = Clock::now();
  auto form = std::make_unique<PlainForm>(windowDefinition(key));
  form->show();
  if (!watch.wait()) {
    std::fprintf(stderr, "window_open_bench: the plain form did not paint\n");
    std::exit(1);
  }
  const double ms = millisecondsSince(start);
  form.reset();
  QCoreApplication::processEvents();
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 30;
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  QtWindowSystem windows;  // the program's look, as in the program
  PaintWatch watch;
  const std::string platform = QGuiApplication::platformName().toStdString();

  auto figure = [&](WindowKey key) {
    return "window open, " + std::string(windowKeyName(key)) + " (" + platform + ")";
  };
  for (WindowKey key : kAllWindowKeys) {
    printFigure(figure(key), "ms", "plain Qt form", "ratio<=1.2,max<=16");
  }
  // The first openings load fonts and styles; they are the start's cost.
  for (int warm = 0; warm < 3; ++warm) {
    for (WindowKey key : kAllWindowKeys) {
      openOurs(windows, watch, key);
      openFloor(watch, key);
    }
  }
  for (int round = 0; round < rounds; ++round) {
    for (WindowKey key : kAllWindowKeys) {
      // Alternate which goes first, so neither always finds the caches warm.
      if (round % 2 == 0) {
        printSample(figure(key), "ours", openOurs(windows, watch, key));
        printSample(figure(key), "floor", openFloor(watch, key));
      } else {
        printSample(figure(key), "floor", openFloor(watch, key));
        printSample(figure(key), "ours", openOurs(windows, watch, key));
      }
    }
  }
  return 0;
}
