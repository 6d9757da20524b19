// SPDX-License-Identifier: MIT
#pragma once

#include <span>
#include <string_view>

#include "ui/model/window_definition.h"

namespace orvandel::shell {

// The start window: the guide page and the menu that opens every other window.
extern const WindowDefinition MainWindow;

// A window the main window's menu opens: the menu bar's title, the command
// under it, and the title's place on the menu bar (0 the first).
struct MainMenuEntry {
  WindowKey key;
  std::string_view title;
  std::string_view command;
  int position;
};

// Every window the menu opens, in the menu's order.
std::span<const MainMenuEntry> mainMenuEntries();

}  // namespace orvandel::shell
