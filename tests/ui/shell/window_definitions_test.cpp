// SPDX-License-Identifier: MIT
// Facts of the window tables that the toolkit binding relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "ui/model/window_definition.h"
#include "ui/shell/window_catalog.h"

namespace orvandel {
namespace {

// Compares the window tables with expectations written out here: titles and sizes, the catalogue's
// keys and names, the controls of each window and their stacking order. The two tests with rows of
// their own first walk the program's list of keys or calculators and demand a row for each, so
// that a newly added window fails instead of going unchecked. The other two walk the program's
// tables directly and need no upkeep when a window is added.
TEST(WindowDefinitions, TitlesAndOuterSizes) {
  const struct {
    WindowKey key;
    const char* title;
    int width, height;
  } rows[] = {
      {WindowKey::MainWindow, "Orvandel", 582, 460},
      {WindowKey::HydraulicsWindow, "实用水力学公式法", 400, 400},
      {WindowKey::DaubuissonWindow, "道不松公式法", 400, 400},
      {WindowKey::CaoRuizhangWindow, "曹瑞章公式法", 400, 400},
      {WindowKey::LiFujunWindow, "新正交桥雍水计算公式（李付军公式）", 400, 400},
      {WindowKey::FormulaNotesWindow, "公式说明", 600, 800},
      {WindowKey::AboutWindow, "关于", 380, 250},
  };
  for (const WindowKey key : kAllWindowKeys) {
    EXPECT_TRUE(
        std::any_of(std::begin(rows), std::end(rows), [&](auto& r) { return r.key == key; }))
        << windowKeyName(key) << " has no expected title and size here";
  }
  for (const auto& row : rows) {
    const WindowDefinition& w = windowDefinition(row.key);
    EXPECT_EQ(w.key, row.key);
    EXPECT_EQ(w.title, row.title);
    EXPECT_EQ(w.width, row.width);
    EXPECT_EQ(w.height, row.height);
    // Has no column in the rows because the expected value is the same for all seven windows.
    EXPECT_TRUE(w.escCloses);
  }
}

TEST(WindowCatalog, EachRowHoldsTheDefinitionOfItsKeyUnderItsOwnName) {
  std::set<std::string_view> names;
  for (const WindowCatalogRow& row : kWindowCatalog) {
    EXPECT_EQ(row.definition->key, row.key) << row.name;
    // Compares addresses, not contents: the lookup has to return the very object that the
    // catalogue row points to, and an equal copy would fail.
    EXPECT_EQ(&windowDefinition(row.key), row.definition) << row.name;
    EXPECT_EQ(windowKeyName(row.key), row.name);
    // The second member of insert's result is false when the name is already in the set, so a
    // duplicate is reported at the later of its two rows.
    EXPECT_TRUE(names.insert(row.name).second) << row.name << " names two windows";
  }
  EXPECT_EQ(windowKeyName(WindowKey::Count), "?") << "no window has the count's name";
}

TEST(WindowDefinitions, ControlNamesAreUniqueAndButtonsHaveHandlers) {
  for (WindowKey key : kAllWindowKeys) {
    const WindowDefinition& w = windowDefinition(key);
    // A new set for each window, since names have to be unique only within one: 编辑框1, for
    // instance, occurs in all four calculators.
    std::set<std::string> names;
    for (const ControlDefinition& c : w.controls) {
      EXPECT_TRUE(names.insert(std::string(c.name)).second) << c.name;
      if (c.kind == ControlKind::Button) {
        EXPECT_NE(c.onClick, nullptr) << c.name;
      }
      if (c.kind == ControlKind::PictureBox) {
        EXPECT_NE(c.picture, nullptr) << c.name;
      }
    }
  }
}

TEST(WindowDefinitions, StackingOrderOfTheCalculators) {
  // The order is that of the definition's controls array. The end-to-end helpers use the same
  // index as the control ID, so moving a control changes its ID too. Numbers in the names may have
  // gaps: the last row has neither 标签6 nor 编辑框5.
  const struct {
    WindowKey key;
    std::vector<std::string> order;
  } rows[] = {
      {WindowKey::DaubuissonWindow,
       {"图片框2", "按钮1", "编辑框8", "编辑框3", "编辑框2", "编辑框1", "标签7", "标签4", "标签3",
        "标签2", "标签1", "图片框1"}},
      {WindowKey::HydraulicsWindow,
       {"按钮1", "编辑框8", "标签9", "编辑框7", "编辑框6", "编辑框5", "编辑框4", "编辑框3",
        "编辑框2", "编辑框1", "标签8", "标签7", "标签6", "标签5", "标签4", "标签3", "标签2",
        "标签1", "图片框1"}},
      {WindowKey::CaoRuizhangWindow,
       {"编辑框9", "标签10",  "标签1",   "图片框1", "标签2",   "标签3",   "标签4",
        "标签5",   "标签6",   "标签8",   "标签9",   "标签7",   "按钮1",   "编辑框8",
        "编辑框7", "编辑框6", "编辑框5", "编辑框4", "编辑框3", "编辑框2", "编辑框1"}},
      {WindowKey::LiFujunWindow,
       {"编辑框9", "标签10", "标签1", "图片框1", "标签2", "标签3", "标签4", "标签5", "标签8",
        "标签9", "标签7", "按钮1", "编辑框8", "编辑框7", "编辑框6", "编辑框4", "编辑框3", "编辑框2",
        "编辑框1"}},
  };
  for (const CalculatorRow& calculator : kCalculatorRows) {
    EXPECT_TRUE(std::any_of(std::begin(rows), std::end(rows),
                            [&](auto& r) { return r.key == calculator.key; }))
        << calculator.catalogueName << " has no expected stacking order here";
  }
  for (const auto& row : rows) {
    std::vector<std::string> names;
    for (const ControlDefinition& c : windowDefinition(row.key).controls)
      names.emplace_back(c.name);
    // Comparing whole lists catches a missing or an extra control as well as two that changed
    // places.
    EXPECT_EQ(names, row.order) << windowKeyName(row.key);
  }
}

}  // namespace
}  // namespace orvandel
