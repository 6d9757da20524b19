// SPDX-License-Identifier: MIT
// Waits, in-process, for the first paint of a window: Qt paints a window
// and all its children in one pass, so once the event that began painting
// has been handled, the whole first frame is drawn.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include "bench/bench_report.h"

namespace orvandel::bench {

class PaintWatch final : public QObject {
 public:
  PaintWatch() { QCoreApplication::instance()->installEventFilter(this); }
  ~PaintWatch() override { QCoreApplication::instance()->removeEventFilter(this); }

  // Watch for the next paint of `widget` or, when null, of any widget.
  void expect(const QObject* widget = nullptr) {
    target_ = widget;
    painted_ = false;
  }

  // Runs the event loop until the paint has happened; false after 5 s.
  bool wait() {
    const Clock::time_point start = Clock::now();
    while (!painted_) {
      QCoreApplication::processEvents(QEventLoop::AllEvents);
      if (millisecondsSince(start) > 5000) return false;
    }
    return true;
  }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Paint && !painted_) {
      // A window whose client area covers it paints only its children.
      if (target_ != nullptr ? object == target_ : object->isWidgetType()) {
        painted_ = true;
      }
    }
    return false;
  }

 private:
  const QObject* target_ = nullptr;
  bool painted_ = false;
};

}  // namespace orvandel::bench
