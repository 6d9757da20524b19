// SPDX-License-Identifier: MIT
// Resident-set growth over many openings in one process: the main window
// and each of its six menu windows, opened modally as the menu opens them,
// painted once and closed, round after round. "floor" does the same with
// plain Qt forms (floor/plain_form.h), to show what the toolkit keeps.
//
// Usage: memory_churn_bench ours|floor [ROUNDS]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include <QApplication>
#include <QMetaObject>
#include <QPixmapCache>

#include <malloc.h>

#include "bench/bench_report.h"
#include "bench/floor/plain_form.h"
#include "bench/paint_watch.h"
#include "ui/qt/qt_window_system.h"
#include "ui/qt/top_level_window.h"
#include "ui/shell/main_window.h"
#include "ui/shell/window_catalog.h"

using namespace orvandel;
using namespace orvandel::bench;

namespace {

// Qt's pixmap cache is bounded (10 MiB) and freed heap stays with the
// process until trimmed: neither is growth, so both go before a reading.
double residentMib() {
  QPixmapCache::clear();
  malloc_trim(0);
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
  }
  return -1;
}

// Closes each modal window once it has painted, as a person would close it.
class CloseWhenPainted final : public QObject {
 public:
  explicit CloseWhenPainted(const QWidget*& main) : main_(main) {
    QCoreApplication::instance()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::Paint || !object->isWidgetType()) return false;
    // The window's children paint; the window itself may not.
    QWidget* window = static_cast<QWidget*>(object)->window();
    if (window != main_) QMetaObject::invokeMethod(window, "close", Qt::QueuedConnection);
    return false;
  }

 private:
  const QWidget*& main_;
};

void ourRound(QtWindowSystem& windows, PaintWatch& watch, const QWidget*& main) {
  watch.expect();
  windows.openWindow(WindowKey::MainWindow);
  main = windows.window(WindowKey::MainWindow);
  watch.wait();
  for (const shell::MainMenuEntry& entry : shell::mainMenuEntries()) windows.openModal(entry.key);
  windows.window(WindowKey::MainWindow)->close();
  main = nullptr;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void floorRound(PaintWatch& watch) {
  for (WindowKey key : kAllWindowKeys) {
    auto form = std::make_unique<PlainForm>(windowDefinition(key));
    watch.expect();
    form->show();
    watch.wait();
  }
  QCoreApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || (std::strcmp(argv[1], "ours") != 0 && std::strcmp(argv[1], "floor") != 0)) {
    std::fprintf(stderr, "usage: memory_churn_bench ours|floor [ROUNDS]\n");
    return 2;
  }
  const bool ours = std::strcmp(argv[1], "ours") == 0;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 1000;
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  QtWindowSystem windows;
  PaintWatch watch;
  const QWidget* main = nullptr;
  CloseWhenPainted closer(main);

  auto round = [&] { ours ? ourRound(windows, watch, main) : floorRound(watch); };
  // The first rounds fill the font, glyph and style caches for good.
  for (int k = 0; k < 20; ++k) round();
  const double before = residentMib();
  for (int k = 0; k < rounds; ++k) round();
  const double after = residentMib();

  const std::string figure =
      "memory growth, every window opened and closed " + std::to_string(rounds) + " times";
  printFigure(figure, "MiB", "plain Qt forms", "max<=1");
  printSample(figure, ours ? "ours" : "floor", after - before);
  // The toolkit grows by itself over as many openings (see the floor);
  // what the program adds to that is its own.
  const std::string beyond = figure + ", beyond the toolkit's own";
  printFigure(beyond, "MiB", "plain Qt forms", "delta<=1");
  printSample(beyond, ours ? "ours" : "floor", after - before);
  return 0;
}
