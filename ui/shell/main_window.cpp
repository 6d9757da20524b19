// SPDX-License-Identifier: MIT
#include "ui/shell/main_window.h"

#include <array>
#include <utility>

#include "ui/calculators/calculator_rows.h"

namespace orvandel::shell {

namespace {

// Each command opens its window modally and returns when it has been closed;
// a window that cannot be created is simply not shown.
template <WindowKey key>
void openModally(WindowOperations& ui) {
  ui.openModal(key);
}

// The calculators' entries from their rows, then the notes and the read-me.
template <std::size_t... I>
constexpr auto makeEntries(std::index_sequence<I...>) {
  return std::array<MainMenuEntry, sizeof...(I) + 2>{{
      {kCalculatorRows[I].key, kCalculatorRows[I].menuTitle, kCalculatorRows[I].menuCommand,
       static_cast<int>(I)}...,
      {WindowKey::FormulaNotesWindow, "公式介绍", "公式说明", static_cast<int>(sizeof...(I))},
      {WindowKey::AboutWindow, "关于", "软件介绍", static_cast<int>(sizeof...(I)) + 1},
  }};
}
constexpr auto kEntries = makeEntries(std::make_index_sequence<kCalculatorCount>());

template <std::size_t... I>
constexpr auto makeMenu(std::index_sequence<I...>) {
  std::array<MenuItemDefinition, 2 * sizeof...(I)> menu{};
  ((menu[2 * I] = {kEntries[I].title, 0},
    menu[2 * I + 1] = {kEntries[I].command, 1, openModally<kEntries[I].key>}),
   ...);
  return menu;
}
constexpr auto kMenu = makeMenu(std::make_index_sequence<kEntries.size()>());

}  // namespace

std::span<const MainMenuEntry> mainMenuEntries() { return kEntries; }

const WindowDefinition MainWindow{
    .key = WindowKey::MainWindow,
    .title = "Orvandel",
    .width = 582,
    .height = 460,
    .sunkenClientEdge = true,
    .backgroundPicture = &MainBackgroundPicture,
    .backgroundMode = BackgroundMode::Stretched,
    .menu = kMenu,
};

}  // namespace orvandel::shell
