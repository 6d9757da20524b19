// SPDX-License-Identifier: MIT
#include "tests/ui/qt/message_box_watchdog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace orvandel::testing {

namespace {

// A timer looks through the application's top-level widgets about every 10 ms; a message box seen
// for the first time is described, counted against the expected number, recorded and closed. The
// timer also fires in the event loop that a box's exec runs, so the box is answered while its
// caller still waits. The record holds copies, the picture included, and so outlives the box.
SeenMessageBox describe(QMessageBox& box) {
  SeenMessageBox seen;
  seen.title = box.windowTitle().toStdString();
  seen.text = box.text().toStdString();
  for (QAbstractButton* button : box.buttons()) {
    seen.buttons.push_back(button->text().toStdString());
    if (!button->icon().isNull()) seen.buttonsHaveIcons = true;
  }
  seen.hasIcon = box.icon() != QMessageBox::NoIcon || !box.iconPixmap().isNull();
  // The parent may be a control inside a window, so window() climbs to the top-level one.
  if (QWidget* owner = box.parentWidget()) seen.owner = owner->window()->objectName().toStdString();
  seen.modal = box.windowModality() == Qt::ApplicationModal;
  seen.picture = box.grab().toImage();
  return seen;
}

}  // namespace

MessageBoxWatchdog::MessageBoxWatchdog() {
  timer_.setInterval(10);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
  timer_.start();
}

MessageBoxWatchdog::~MessageBoxWatchdog() { timer_.stop(); }

void MessageBoxWatchdog::poll() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* box = qobject_cast<QMessageBox*>(widget);
    if (box == nullptr || !box->isVisible() || box->property("watchdogSeen").toBool()) continue;
    // The mark stays on the box itself, so a later poll that still finds it visible passes it
    // over.
    box->setProperty("watchdogSeen", true);
    SeenMessageBox seen = describe(*box);
    if (expected_ > 0) {
      // After expect(2), two boxes bring the count to 0 and a third fails the test.
      --expected_;
    } else {
      ADD_FAILURE() << "unexpected message box \"" << seen.title << "\": " << seen.text;
    }
    seen_.push_back(std::move(seen));
    // Pressing its OK button (or its first) returns the box from exec.
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    if (ok == nullptr && !box->buttons().isEmpty()) ok = box->buttons().first();
    if (ok != nullptr) {
      ok->click();
    } else {
      box->reject();
    }
  }
}

}  // namespace orvandel::testing
