// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "ui/memory/memory_window_system.h"
#include "ui/shell/about_window.h"

namespace orvandel {
namespace {

// Checks the read-me text against a literal copy, both as the constant and as the about window
// shows it in the in-memory window system, and then checks that typed text does not outlive the
// window. Each test builds its own window system, so nothing carries over between them.
TEST(AboutWindow, ReadMeTextByteForByte) {
  // The contact values are the build's settings; these are the defaults.
  const std::string expected =
      "说明：\r\n"
      "1、本软件主要用于桥梁壅水计算。\r\n"
      "2、根据应用情况推荐李付军公式计算。\r\n"
      "3、由于个人能力有限，在使用过程中请多提宝贵意见。\r\n"
      "4、软件制作：\r\n"
      "   联系人：Orvandel 维护者\r\n"
      "   单位：Orvandel 开源项目\r\n"
      "   邮箱：maintainers@orvandel.example\r\n"
      "   QQ:   —\r\n"
      "   电话：—";
  EXPECT_EQ(shell::kReadMeText, expected);
  MemoryWindowSystem ui;
  ui.openWindow(WindowKey::AboutWindow);
  EXPECT_EQ(ui.readText(WindowKey::AboutWindow, "编辑框1"), expected);
}

TEST(AboutWindow, TypedTextIsGoneAfterReopening) {
  MemoryWindowSystem ui;
  ui.openWindow(WindowKey::AboutWindow);
  EXPECT_TRUE(ui.type(WindowKey::AboutWindow, "编辑框1", "改写"));
  EXPECT_TRUE(ui.close(WindowKey::AboutWindow));
  ui.openWindow(WindowKey::AboutWindow);
  // Both openings use the same system object, so text kept from the first one would show here.
  EXPECT_EQ(ui.readText(WindowKey::AboutWindow, "编辑框1"), shell::kReadMeText);
}

}  // namespace
}  // namespace orvandel
