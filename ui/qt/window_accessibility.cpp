// SPDX-License-Identifier: MIT
#include "ui/qt/window_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "ui/qt/top_level_window.h"

namespace orvandel {

namespace {

// Without this a plain QWidget window is announced as a mere filler.
QAccessibleInterface* windowInterface(const QString&, QObject* object) {
  auto* window = dynamic_cast<TopLevelWindow*>(object);
  if (window == nullptr) return nullptr;
  const bool modal = window->windowType() == Qt::Dialog;
  return new QAccessibleWidget(window, modal ? QAccessible::Dialog : QAccessible::Window);
}

}  // namespace

void installWindowAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(windowInterface);
    return true;
  }();
  (void)installed;
}

}  // namespace orvandel
