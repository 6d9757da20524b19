// SPDX-License-Identifier: MIT
#include "ui/model/tab_order.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <algorithm>
#include <iterator>
#include <vector>

#include "ui/shell/window_catalog.h"

namespace orvandel {
namespace {

struct TabOrderCase {
  WindowKey window;
  std::vector<std::string_view> order;
};

std::vector<std::string_view> namesOf(const std::vector<const ControlDefinition*>& order) {
  std::vector<std::string_view> names;
  for (const ControlDefinition* control : order) names.push_back(control->name);
  return names;
}

// Top to bottom; the derived-value and result boxes are disabled and left
// out, the read-only 编辑框7 of HydraulicsWindow takes part.
TEST(TabOrder, EnabledTabStopsTopToBottom) {
  const TabOrderCase cases[] = {
      {WindowKey::HydraulicsWindow,
       {"编辑框1", "编辑框2", "编辑框3", "编辑框4", "编辑框5", "编辑框6", "编辑框7", "按钮1"}},
      {WindowKey::DaubuissonWindow, {"编辑框1", "编辑框2", "编辑框3", "按钮1"}},
      {WindowKey::CaoRuizhangWindow, {"编辑框3", "编辑框4", "编辑框5", "编辑框9", "按钮1"}},
      {WindowKey::LiFujunWindow, {"编辑框3", "编辑框4", "编辑框9", "按钮1"}},
      {WindowKey::AboutWindow, {"编辑框1"}},
      {WindowKey::FormulaNotesWindow, {}},
      {WindowKey::MainWindow, {}},
  };
  for (const WindowKey key : kAllWindowKeys) {
    EXPECT_TRUE(std::any_of(std::begin(cases), std::end(cases),
                            [&](const TabOrderCase& c) { return c.window == key; }))
        << windowKeyName(key) << " has no expected tab order here";
  }
  for (const TabOrderCase& c : cases) {
    EXPECT_EQ(namesOf(tabOrder(windowDefinition(c.window))), c.order) << windowKeyName(c.window);
  }
}

// Left to right on one row, whatever the definition order; a disabled
// button is no tab stop, nor are labels and picture boxes.
TEST(TabOrder, LeftToRightOnOneRow) {
  static constexpr ControlDefinition kControls[] = {
      editBox("右", 200, 10, 50, 20),
      label("标签1", 0, 0, 100, 20, "标签"),
      editBox("左", 10, 10, 50, 20),
      button("按钮1", 100, 10, 50, 20, "计算", nullptr),
      pictureBox("图片框1", 0, 40, 50, 50, nullptr),
      [] {
        ControlDefinition off = button("按钮2", 0, 5, 50, 20, "关", nullptr);
        off.enabled = false;
        return off;
      }(),
      editBox("下", 0, 100, 50, 20),
  };
  const WindowDefinition window{.key = WindowKey::AboutWindow,
                                .title = "试",
                                .width = 300,
                                .height = 200,
                                .controls = kControls};
  EXPECT_EQ(namesOf(tabOrder(window)), (std::vector<std::string_view>{"左", "按钮1", "右", "下"}));
}

}  // namespace
}  // namespace orvandel
