// SPDX-License-Identifier: MIT
// A calculator window opened in the in-memory window system, with helpers
// to fill boxes, click "计算" and look at what the click wrote or showed.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/memory/memory_window_system.h"

namespace orvandel::testing {

using BoxTexts = std::map<std::string, std::string>;

class CalculatorWindow {
 public:
  explicit CalculatorWindow(WindowKey key) : key_(key) { EXPECT_TRUE(ui_.openWindow(key_)); }

  // Replaces the boxes' texts as a person would type them (writeText for
  // boxes that a person cannot type into is not allowed here).
  void fill(const BoxTexts& texts) {
    for (const auto& [box, text] : texts) ASSERT_TRUE(ui_.type(key_, box, text)) << box;
  }

  void calculate() { ASSERT_TRUE(ui_.click(key_, "按钮1")); }

  std::string text(std::string_view box) { return ui_.readText(key_, box); }

  BoxTexts texts(std::span<const std::string_view> boxes) {
    BoxTexts out;
    for (std::string_view box : boxes) out[std::string(box)] = text(box);
    return out;
  }
  BoxTexts texts(std::initializer_list<std::string_view> boxes) {
    return texts(std::span(boxes.begin(), boxes.size()));
  }

  const std::vector<RecordedMessage>& messages() const { return ui_.messages(); }
  MemoryWindowSystem& ui() { return ui_; }
  WindowKey key() const { return key_; }

 private:
  WindowKey key_;
  MemoryWindowSystem ui_;
};

inline RecordedMessage emptyInputWarning(WindowKey owner) {
  return {"参数不能为空，请将参数输入完整再点击计算", "警告！！！", owner};
}

// The two calculators that compare A0m with Aj show this one.
inline RecordedMessage areaError(WindowKey owner) {
  return {"无桥天然断面过流面积必定大于有桥时的过流面积", "错误！", owner};
}

}  // namespace orvandel::testing
