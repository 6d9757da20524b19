// SPDX-License-Identifier: MIT
// Every window opened, drawn and closed a thousand times in one process:
// nothing of a closed window may stay behind (the sanitizer build checks
// the heap; the memory benchmark checks the resident set).
#include <QApplication>

#include "tests/ui/qt/qt_window_test.h"
#include "ui/shell/window_catalog.h"

namespace orvandel::testing {
namespace {

class WindowLifecycleTest : public QtWindowTest {};

TEST_F(WindowLifecycleTest, EveryWindowOpensAndClosesAThousandTimes) {
  for (WindowKey key : kAllWindowKeys) {
    SCOPED_TRACE(std::string(windowKeyName(key)));
    for (int k = 0; k < 1000; ++k) {
      ASSERT_TRUE(ui().openWindow(key));
      TopLevelWindow* window = ui().window(key);
      ASSERT_NE(window, nullptr);
      window->repaint();
      window->close();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      ASSERT_EQ(ui().window(key), nullptr) << "closed windows are gone";
    }
  }
  EXPECT_EQ(QApplication::topLevelWidgets().size(), 0);
}

}  // namespace
}  // namespace orvandel::testing
