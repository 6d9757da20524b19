// SPDX-License-Identifier: MIT
#include "ui/shell/main_window.h"

namespace orvandel::shell {

namespace {

// Each command opens its window modally and returns when it has been closed;
// a window that cannot be created is simply not shown.
template <WindowKey key>
void openModally(WindowOperations& ui) {
  ui.openModal(key);
}

const MenuItemDefinition kMenu[] = {
    {"实用水力学公式法", 0},
    {"水力学公式计算", 1, openModally<WindowKey::HydraulicsWindow>},
    {"道不松公式法", 0},
    {"道不松公式计算", 1, openModally<WindowKey::DaubuissonWindow>},
    {"铁科院曹瑞章公式法", 0},
    {"曹瑞章公式计算", 1, openModally<WindowKey::CaoRuizhangWindow>},
    {"新正交桥壅水公式法", 0},
    {"新正交桥壅水公式法计算", 1, openModally<WindowKey::LiFujunWindow>},
    {"公式介绍", 0},
    {"公式说明", 1, openModally<WindowKey::FormulaNotesWindow>},
    {"关于", 0},
    {"软件介绍", 1, openModally<WindowKey::AboutWindow>},
};

}  // namespace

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
