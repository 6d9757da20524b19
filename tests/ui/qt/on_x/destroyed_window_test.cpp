// SPDX-License-Identifier: MIT
// Another X client destroys the native window of an open window (as
// `xdotool windowclose` does, with XDestroyWindow): the window counts as
// closed, so the main window takes input again and openModal returns.
#include <QProcess>

#include "tests/ui/qt/qt_window_test.h"

namespace orvandel::testing {
namespace {

class DestroyedWindowTest : public QtWindowTest {
 protected:
  // XDestroyWindow from a client of its own.
  static void destroyFromOutside(QWidget* window) {
    const QString id = QString::number(window->winId());
    ASSERT_EQ(QProcess::execute("xdotool", {"windowclose", id}), 0);
  }
};

TEST_F(DestroyedWindowTest, ACalculatorDestroyedFromOutsideCountsAsClosed) {
  for (WindowKey key : {WindowKey::DaubuissonWindow, WindowKey::AboutWindow}) {
    SCOPED_TRACE(std::string(windowKeyName(key)));
    TopLevelWindow* main = open(WindowKey::MainWindow);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(openModal(key, [&](TopLevelWindow& window) {
      EXPECT_FALSE(main->isEnabled());
      destroyFromOutside(&window);
    }));
    EXPECT_EQ(ui().window(key), nullptr);
    EXPECT_TRUE(main->isEnabled()) << "the main window takes input again";
    main->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(DestroyedWindowTest, TheMainWindowDestroyedFromOutsideEndsTheEventLoop) {
  TopLevelWindow* main = open(WindowKey::MainWindow);
  ASSERT_NE(main, nullptr);
  QTimer::singleShot(0, [main] { destroyFromOutside(main); });
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [this] {
    ADD_FAILURE() << "the event loop went on without a window";
    if (TopLevelWindow* window = ui().window(WindowKey::MainWindow)) window->close();
  });
  guard.start(10000);
  ui().runEventLoop();
  EXPECT_EQ(ui().window(WindowKey::MainWindow), nullptr);
}

}  // namespace
}  // namespace orvandel::testing
