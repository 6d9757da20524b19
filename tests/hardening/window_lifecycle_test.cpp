// SPDX-License-Identifier: MIT
// Every window opened and closed a thousand times in one process. In the
// sanitizer build LeakSanitizer checks at exit that nothing of the
// instances, their box texts or the recorded messages is left behind.
#include <gtest/gtest.h>

#include <string>

#include "ui/memory/memory_window_system.h"
#include "ui/shell/main_window.h"
#include "ui/shell/window_catalog.h"

namespace orvandel {
namespace {

constexpr int kRounds = 1000;

TEST(WindowLifecycle, EveryWindowOpenedAndClosedAThousandTimes) {
  MemoryWindowSystem ui;
  for (int round = 0; round < kRounds; ++round) {
    for (WindowKey key : kAllWindowKeys) {
      ASSERT_TRUE(ui.openWindow(key)) << windowKeyName(key);
      ASSERT_TRUE(ui.close(key)) << windowKeyName(key);
    }
  }
  EXPECT_TRUE(ui.openWindows().empty());
  EXPECT_TRUE(ui.fatalErrors().empty());
}

TEST(WindowLifecycle, EveryMenuCommandAThousandTimesWithAClickInside) {
  MemoryWindowSystem ui;
  int sessions = 0;
  // Inside each modal window: type into a box, click where there is a
  // button, and leave the closing to the system, as Esc would.
  ui.setModalSession([&](MemoryWindowSystem& system, WindowKey key) {
    ++sessions;
    system.type(key, "编辑框3", std::string(64, '7'));
    system.click(key, "按钮1");
  });
  ASSERT_TRUE(ui.openWindow(WindowKey::MainWindow));
  for (int round = 0; round < kRounds; ++round) {
    for (const MenuItemDefinition& item : shell::MainWindow.menu) {
      if (item.level != 1) continue;
      ASSERT_TRUE(ui.chooseMenuCommand(WindowKey::MainWindow, item.text)) << item.text;
      ASSERT_EQ(ui.openWindows().size(), 1u) << item.text;
    }
    ui.clearMessages();
  }
  // Every window but the main one has its command.
  EXPECT_EQ(sessions, static_cast<int>(kAllWindowKeys.size() - 1) * kRounds);
  EXPECT_TRUE(ui.isWindowEnabled(WindowKey::MainWindow));
  EXPECT_TRUE(ui.fatalErrors().empty());
  ASSERT_TRUE(ui.close(WindowKey::MainWindow));
}

}  // namespace
}  // namespace orvandel
