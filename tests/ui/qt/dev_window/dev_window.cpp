// SPDX-License-Identifier: MIT
// Opens one window of the program on the display so that it can be tried by
// hand or photographed:
//
//   orvandel_dev_window [WindowKey] [--over-main] [--grab FILE.png]
//   orvandel_dev_window --list-windows
//
// WindowKey defaults to DaubuissonWindow. --over-main opens MainWindow first
// and the window modally above it, as the menu does. --grab saves the window
// as drawn and quits, instead of waiting for it to be closed.
//
// --list-windows writes, without a display, one line for each window the
// main menu opens, in the menu's order, its fields apart by tabs: the key,
// the window's title, the menu bar's title, the command under it, the
// title's place on the menu bar, the number of tab stops, and "calculator"
// or "shell". The end-to-end tests and the screenshot tools read it.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include <QApplication>
#include <QTimer>

#include "ui/calculators/calculator_rows.h"
#include "ui/model/tab_order.h"
#include "ui/model/window_definition.h"
#include "ui/qt/qt_window_system.h"
#include "ui/qt/top_level_window.h"
#include "ui/shell/main_window.h"
#include "ui/shell/window_catalog.h"

namespace {

std::optional<orvandel::WindowKey> keyNamed(std::string_view name) {
  for (orvandel::WindowKey key : orvandel::kAllWindowKeys) {
    if (orvandel::windowKeyName(key) == name) return key;
  }
  return std::nullopt;
}

int usage() {
  std::fputs(
      "usage: orvandel_dev_window [WindowKey] [--over-main] [--grab FILE.png]\n"
      "       orvandel_dev_window --list-windows\nkeys:",
      stderr);
  for (orvandel::WindowKey key : orvandel::kAllWindowKeys) {
    std::fprintf(stderr, " %s", orvandel::windowKeyName(key).data());
  }
  std::fputs("\n", stderr);
  return 2;
}

int listWindows() {
  for (const orvandel::shell::MainMenuEntry& entry : orvandel::shell::mainMenuEntries()) {
    const orvandel::WindowDefinition& window = orvandel::windowDefinition(entry.key);
    std::printf("%s\t%s\t%s\t%s\t%d\t%zu\t%s\n", orvandel::windowKeyName(entry.key).data(),
                std::string(window.title).c_str(), std::string(entry.title).c_str(),
                std::string(entry.command).c_str(), entry.position,
                orvandel::tabOrder(window).size(),
                orvandel::calculatorRowOf(entry.key) != nullptr ? "calculator" : "shell");
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}

// Saves what the window draws, then closes every window, the main one last.
void grabAndQuit(orvandel::QtWindowSystem& ui, orvandel::WindowKey key, const QString& file) {
  orvandel::TopLevelWindow* window = ui.window(key);
  if (window == nullptr || !window->grab().save(file)) {
    std::fputs("could not grab the window\n", stderr);
  }
  for (orvandel::WindowKey open : orvandel::kAllWindowKeys) {
    if (open == orvandel::WindowKey::MainWindow) continue;
    if (orvandel::TopLevelWindow* w = ui.window(open)) w->close();
  }
  QTimer::singleShot(0, [&ui] {
    if (orvandel::TopLevelWindow* main = ui.window(orvandel::WindowKey::MainWindow)) main->close();
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--list-windows") return listWindows();
  QApplication application(argc, argv);
  orvandel::WindowKey key = orvandel::WindowKey::DaubuissonWindow;
  bool overMain = false;
  QString grabFile;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--over-main") {
      overMain = true;
    } else if (argument == "--grab" && i + 1 < argc) {
      grabFile = QString::fromLocal8Bit(argv[++i]);
    } else if (auto named = keyNamed(argument)) {
      key = *named;
    } else {
      return usage();
    }
  }

  orvandel::QtWindowSystem ui;
  if (!grabFile.isEmpty()) {
    QTimer::singleShot(500, [&] { grabAndQuit(ui, key, grabFile); });
  }
  if (overMain && key != orvandel::WindowKey::MainWindow) {
    if (!ui.openWindow(orvandel::WindowKey::MainWindow)) return 1;
    QTimer::singleShot(0, [&] { ui.openModal(key); });
  } else if (!ui.openWindow(key)) {
    return 1;
  }
  ui.runEventLoop();
  return 0;
}
