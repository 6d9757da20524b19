// SPDX-License-Identifier: MIT
// Every window opened, drawn and closed a thousand times in one process:
// nothing of a closed window may stay behind (the sanitizer build checks
// the heap; the memory benchmark checks the resident set).
#include <QApplication>

#include "tests/ui/qt/qt_window_test.h"
#include "ui/shell/window_catalog.h"

namespace orvandel::testing {
namespace {

// Under AddressSanitizer each round costs several times as much, and the
// thousand rounds were most of the sanitizer run of the Qt tests. A hundred
// still leave behind whatever a closed window leaks, and the leak checker
// reports it however few rounds ran; the thousand, which also catch what
// only piles up, run in every other build.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kRounds = 100;
#else
constexpr int kRounds = 1000;
#endif

class WindowLifecycleTest : public QtWindowTest {};

TEST_F(WindowLifecycleTest, EveryWindowOpensAndClosesOverAndOver) {
  for (WindowKey key : kAllWindowKeys) {
    SCOPED_TRACE(std::string(windowKeyName(key)));
    for (int k = 0; k < kRounds; ++k) {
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
