// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <iterator>
#include <vector>

#include "ui/memory/memory_window_system.h"
#include "ui/shell/main_window.h"

namespace orvandel {
namespace {

// Drives the main menu through the in-memory window system, with one table of expected titles,
// commands and windows behind most of the tests. The table is first checked against the menu's own
// entries and order. Its commands are then chosen one by one, and the open windows are looked at
// from inside a session callback, which has to be set before the call that runs it.
struct Command {
  const char* title;
  const char* command;
  WindowKey opens;
};

// The order of the rows counts: row k is compared with menu items 2k and 2k + 1 and with the menu
// entry at index k. Row 2, for example, stands for items 4 and 5.
const Command kCommands[] = {
    {"实用水力学公式法", "水力学公式计算", WindowKey::HydraulicsWindow},
    {"道不松公式法", "道不松公式计算", WindowKey::DaubuissonWindow},
    {"铁科院曹瑞章公式法", "曹瑞章公式计算", WindowKey::CaoRuizhangWindow},
    {"新正交桥壅水公式法", "新正交桥壅水公式法计算", WindowKey::LiFujunWindow},
    {"公式介绍", "公式说明", WindowKey::FormulaNotesWindow},
    {"关于", "软件介绍", WindowKey::AboutWindow},
};

TEST(MainMenu, EveryWindowItOpensHasItsExpectedCommandHere) {
  for (const shell::MainMenuEntry& entry : shell::mainMenuEntries()) {
    bool expected = false;
    for (const Command& c : kCommands) expected = expected || c.opens == entry.key;
    EXPECT_TRUE(expected) << windowKeyName(entry.key) << " is on the menu but not in kCommands";
  }
}

TEST(MainMenu, SixTitlesEachWithOneCommandInOrder) {
  const auto menu = shell::MainWindow.menu;
  // Stops the test on a wrong size, because the loop below indexes up to item 11 for the six rows
  // and would read past the end of a shorter menu.
  ASSERT_EQ(menu.size(), 2 * std::size(kCommands));
  for (std::size_t k = 0; k < std::size(kCommands); ++k) {
    EXPECT_EQ(menu[2 * k].text, kCommands[k].title);
    EXPECT_EQ(menu[2 * k].level, 0);
    EXPECT_EQ(menu[2 * k].command, nullptr);
    EXPECT_EQ(menu[2 * k + 1].text, kCommands[k].command);
    EXPECT_EQ(menu[2 * k + 1].level, 1);
    EXPECT_EQ(shell::mainMenuEntries()[k].position, static_cast<int>(k));
  }
}

TEST(MainMenu, EachCommandOpensItsWindowModally) {
  for (const Command& c : kCommands) {
    SCOPED_TRACE(c.command);
    MemoryWindowSystem ui;
    ASSERT_TRUE(ui.openWindow(WindowKey::MainWindow));
    // Without this flag the test would pass even if the callback, and with it the expectations
    // inside, never ran.
    bool sawModal = false;
    ui.setModalSession([&](MemoryWindowSystem& s, WindowKey key) {
      sawModal = true;
      EXPECT_EQ(key, c.opens);
      EXPECT_EQ(s.openWindows(), (std::vector<WindowKey>{WindowKey::MainWindow, c.opens}));
      EXPECT_FALSE(s.isWindowEnabled(WindowKey::MainWindow));
      EXPECT_FALSE(s.close(WindowKey::MainWindow)) << "the main window refuses to close";
      EXPECT_FALSE(s.chooseMenuCommand(WindowKey::MainWindow, c.command)) << "its menu is dead";
      EXPECT_TRUE(s.close(key));
    });
    EXPECT_TRUE(ui.chooseMenuCommand(WindowKey::MainWindow, c.command));
    EXPECT_TRUE(sawModal);
    EXPECT_EQ(ui.openWindows(), std::vector<WindowKey>{WindowKey::MainWindow});
    EXPECT_TRUE(ui.isWindowEnabled(WindowKey::MainWindow));
  }
}

TEST(MainMenu, ReopenedWindowStartsFromItsInitialTexts) {
  MemoryWindowSystem ui;
  ui.openWindow(WindowKey::MainWindow);
  std::vector<std::string> seen;
  ui.setModalSession([&](MemoryWindowSystem& s, WindowKey key) {
    // Reads before typing, so each session records the text that its window opened with. Had the
    // first session's 0.15 survived, it would be the second element of seen.
    seen.push_back(s.readText(key, "编辑框1"));
    s.type(key, "编辑框1", "0.15");
  });
  ui.chooseMenuCommand(WindowKey::MainWindow, "道不松公式计算");
  ui.chooseMenuCommand(WindowKey::MainWindow, "道不松公式计算");
  EXPECT_EQ(seen, (std::vector<std::string>{"0.05", "0.05"}));
}

TEST(MainMenu, ClosingTheMainWindowEndsTheEventLoop) {
  MemoryWindowSystem ui;
  ui.openWindow(WindowKey::MainWindow);
  ui.setEventLoopSession(
      [](MemoryWindowSystem& s) { EXPECT_TRUE(s.close(WindowKey::MainWindow)); });
  // The test gets past this call only if closing the main window makes the loop return.
  ui.runEventLoop();
  EXPECT_TRUE(ui.openWindows().empty());
}

}  // namespace
}  // namespace orvandel
