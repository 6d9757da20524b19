// SPDX-License-Identifier: MIT
#include "ui/qt/lost_native_window.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace orvandel {

namespace {

constexpr const char* kWatchName = "lostNativeWindowWatch";

// Owned by the application, so that it goes with it.
class LostNativeWindowFilter final : public QObject, public QAbstractNativeEventFilter {
 public:
  explicit LostNativeWindowFilter(QObject* application) : QObject(application) {
    setObjectName(QLatin1String(kWatchName));
  }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY) return false;
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      // internalWinId: never make a native window while looking.
      if (widget->internalWinId() != destroyed->window) continue;
      // Closed once the toolkit has finished with this event. A disabled
      // window would refuse the close request; it has nothing left to wait
      // for.
      QTimer::singleShot(0, widget, [target = QPointer<QWidget>(widget)] {
        if (target == nullptr) return;
        target->setEnabled(true);
        target->close();
      });
    }
    return false;
  }
};

}  // namespace

void watchForLostNativeWindows() {
  QCoreApplication* application = QCoreApplication::instance();
  if (application == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) return;
  if (application->findChild<QObject*>(QLatin1String(kWatchName), Qt::FindDirectChildrenOnly))
    return;
  application->installNativeEventFilter(new LostNativeWindowFilter(application));
}

}  // namespace orvandel
