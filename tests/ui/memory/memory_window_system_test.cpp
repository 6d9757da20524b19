// SPDX-License-Identifier: MIT
// The in-memory window system itself: what it records and the rules of the
// real windows it keeps, which every click test without a screen relies on.
#include "ui/memory/memory_window_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvandel {
namespace {

TEST(MemoryWindowSystem, ReadingAWindowThatIsNotOpenIsFatal) {
  MemoryWindowSystem ui;
  ui.readText(WindowKey::DaubuissonWindow, "编辑框1");
  ui.writeText(WindowKey::DaubuissonWindow, "编辑框8", "1");
  EXPECT_EQ(ui.fatalErrors(), (std::vector<std::string>{"指定窗口尚未载入", "指定窗口尚未载入"}));
}

TEST(MemoryWindowSystem, MessageOwnerOnlyWhileOpen) {
  MemoryWindowSystem ui;
  ui.openWindow(WindowKey::MainWindow);
  ui.showMessage("a", "b", WindowKey::MainWindow);
  ui.showMessage("c", "", WindowKey::AboutWindow);
  EXPECT_EQ(ui.messages(), (std::vector<RecordedMessage>{{"a", "b", WindowKey::MainWindow},
                                                         {"c", "信息：", std::nullopt}}));
}

TEST(MemoryWindowSystem, ModalWindowRestoresEarlierEnabledStates) {
  MemoryWindowSystem ui;
  ui.openWindow(WindowKey::MainWindow);
  ui.setModalSession([](MemoryWindowSystem& s, WindowKey key) {
    if (key == WindowKey::DaubuissonWindow) {
      // A second modal window over the first: both below it are disabled,
      // and closing it re-enables only the one it disabled.
      EXPECT_TRUE(s.openModal(WindowKey::AboutWindow));
      EXPECT_FALSE(s.isWindowEnabled(WindowKey::MainWindow));
      EXPECT_TRUE(s.isWindowEnabled(WindowKey::DaubuissonWindow));
    }
  });
  ui.openModal(WindowKey::DaubuissonWindow);
  EXPECT_TRUE(ui.isWindowEnabled(WindowKey::MainWindow));
}

}  // namespace
}  // namespace orvandel
