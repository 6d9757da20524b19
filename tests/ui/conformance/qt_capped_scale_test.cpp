// SPDX-License-Identifier: MIT
// Where the rules cap a window's scale to fit the screen, every font of it
// shrinks with its sizes: the controls in the default font, which name no
// character height, and the menu bar as well as those that name one. Run on
// the 1920 x 1080 screen at a device pixel ratio of 1.5 (144 DPI).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

#include "ui/binding/window_rules.h"
#include "ui/qt/font_faces.h"
#include "ui/qt/qt_window_system.h"
#include "ui/qt/top_level_window.h"

namespace orvandel {
namespace {

const MenuItemDefinition kMenu[] = {{"文件", 0}, {"退出", 1}};
const ControlDefinition kControls[] = {
    button("按钮1", 20, 20, 90, 30, "计算", nullptr),
    editBox("编辑框1", 20, 70, 90, 24, "1.5"),
    label("标签1", 20, 110, 90, 24, "流速", 20),
};
// 1000 pixels high: it fits the screen at 96 DPI but not at 144.
const WindowDefinition kTallWindow{.key = WindowKey::MainWindow,
                                   .title = "Tall",
                                   .width = 400,
                                   .height = 1000,
                                   .menu = kMenu,
                                   .controls = kControls};

TEST(QtCappedScaleAt144Dpi, ScalesDefaultFontsAndTheMenuBar) {
  const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
  ASSERT_EQ(ratio, 1.5) << "the run on the 144 DPI screen";
  QtWindowSystem ui([](WindowKey) -> const WindowDefinition& { return kTallWindow; });
  ASSERT_TRUE(ui.openWindow(WindowKey::MainWindow));
  TopLevelWindow* window = ui.window(WindowKey::MainWindow);
  ASSERT_NE(window, nullptr);

  // The capped factor 1080 / 1000, in Qt's device-independent pixels.
  const LayoutScale inQt{1080 * 96, 1000 * 144};
  const int defaultHeight = inQt.apply(kUserInterfacePixels);
  ASSERT_LT(defaultHeight, kUserInterfacePixels);
  const auto pixelsOf = [&](std::string_view name) {
    return window->controlWidget(*findControl(kTallWindow, name))->font().pixelSize();
  };
  EXPECT_EQ(pixelsOf("按钮1"), defaultHeight);
  EXPECT_EQ(pixelsOf("编辑框1"), defaultHeight);
  EXPECT_EQ(pixelsOf("标签1"), inQt.apply(20));
  ASSERT_NE(window->menuBar(), nullptr);
  EXPECT_EQ(window->menuBar()->font().pixelSize(), defaultHeight);
  for (QAction* title : window->menuBar()->actions()) {
    EXPECT_EQ(title->menu()->font().pixelSize(), defaultHeight);
  }
}

}  // namespace
}  // namespace orvandel
