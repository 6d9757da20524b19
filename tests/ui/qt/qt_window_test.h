// SPDX-License-Identifier: MIT
// The shared fixture of the widget tests: a fresh binding per test, the
// message-box watchdog, and helpers that reach the live controls.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "tests/ui/qt/message_box_watchdog.h"
#include "ui/model/window_definition.h"
#include "ui/qt/client_area.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/qt_window_system.h"
#include "ui/qt/top_level_window.h"

namespace orvandel::testing {

class QtWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { makeSystem(windowDefinition); }

  void TearDown() override {
    system_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(watchdog_.stillExpected(), 0) << "an expected message box did not appear";
  }

  void makeSystem(WindowLookup lookup) {
    system_.reset();
    system_ = std::make_unique<QtWindowSystem>(std::move(lookup));
  }

  QtWindowSystem& ui() { return *system_; }

  // Opens the window without the modal part and waits until it is shown.
  TopLevelWindow* open(WindowKey key) {
    EXPECT_TRUE(ui().openWindow(key));
    TopLevelWindow* window = ui().window(key);
    if (window != nullptr) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    return window;
  }

  // Runs `session` once the modal window is up, inside openModal's loop; the
  // session must end by closing it. A guard closes it (and fails) otherwise.
  bool openModal(WindowKey key, std::function<void(TopLevelWindow&)> session) {
    QTimer::singleShot(0, [this, key, session = std::move(session)] {
      TopLevelWindow* window = ui().window(key);
      if (window == nullptr) return;
      EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
      session(*window);
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [this, key] {
      if (TopLevelWindow* window = ui().window(key)) {
        ADD_FAILURE() << "the modal session left its window open";
        window->setEnabled(true);
        window->close();
      }
    });
    guard.start(10000);
    return ui().openModal(key);
  }

  template <typename Widget = QWidget>
  static Widget* control(TopLevelWindow* window, std::string_view name) {
    return window->clientArea()->findChild<Widget*>(toQString(name), Qt::FindDirectChildrenOnly);
  }

  // Replaces the text of an edit box by typing it, as a person would.
  static void type(TopLevelWindow* window, std::string_view box, std::string_view text) {
    auto* edit = control<QLineEdit>(window, box);
    ASSERT_NE(edit, nullptr) << box;
    edit->selectAll();
    edit->del();
    QTest::keyClicks(edit, toQString(text));
  }

  static void click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
  }

  MessageBoxWatchdog watchdog_;

 private:
  std::unique_ptr<QtWindowSystem> system_;
};

}  // namespace orvandel::testing
