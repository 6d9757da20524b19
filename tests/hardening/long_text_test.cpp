// SPDX-License-Identifier: MIT
// A box text of a mebibyte, as a paste might bring: the click reads the
// number at its start exactly as it reads the short text that denotes the
// same number, and writes the same results. How long it takes is measured
// by bench/long_text_bench.cpp.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/parse_number.h"
#include "fuzz/properties/click_properties.h"
#include "ui/calculators/calculators.h"
#include "ui/memory/memory_window_system.h"

namespace orvandel {
namespace {

constexpr std::size_t kMebibyte = std::size_t{1} << 20;

// `piece` repeated until the text holds at least `bytes` bytes.
std::string repeated(std::string_view piece, std::size_t bytes = kMebibyte) {
  std::string out;
  out.reserve(bytes + piece.size());
  while (out.size() < bytes) out += piece;
  return out;
}

// What follows a number in a paste: digits of other scripts, full-width
// signs, Chinese, an emoji, invalid bytes, and a sequence cut off at the
// very end (the first two bytes of 水).
std::string mixedTail() {
  return repeated("，１２．５ｅ３ 水位 Ж ٣ 😀 \xFF\x80 0.7e+") + "\xE6\xB0";
}

struct Row {
  const char* name;
  std::string longText;
  const char* shortText;  // the same number, written briefly
};

std::vector<Row> rows() {
  return {
      {"mixed scripts after a comma", "1500" + mixedTail(), "1500"},
      {"full-width digits", "１５００．" + repeated("０"), "1500"},
      {"ideographic spaces before the number", repeated("　") + "1500", "1500"},
      {"a mebibyte of leading zeros", repeated("0") + "1500", "1500"},
      {"digits far past the last that counts", "1499." + repeated("9"), "1500"},
      {"a mebibyte of digits scaled back by the exponent",
       "15" + repeated("0") + "e-" + std::to_string(repeated("0").size() - 2), "1500"},
      {"invalid bytes right after the number", "1500" + repeated("\xC0\xAF\xED\xA0\x80"), "1500"},
      {"no number at all", mixedTail(), "0"},
  };
}

// The texts the Li Fujun click writes for Q, Aj "300" and A0m "450".
std::vector<std::string> liFujunOutputs(const std::string& q) {
  MemoryWindowSystem ui;
  constexpr WindowKey kKey = WindowKey::LiFujunWindow;
  EXPECT_TRUE(ui.openWindow(kKey));
  EXPECT_TRUE(ui.type(kKey, "编辑框3", q));
  EXPECT_TRUE(ui.type(kKey, "编辑框4", "300"));
  EXPECT_TRUE(ui.type(kKey, "编辑框9", "450"));
  EXPECT_TRUE(ui.click(kKey, "按钮1"));
  EXPECT_TRUE(ui.messages().empty());
  std::vector<std::string> out;
  for (std::string_view box : li_fujun::kOutputBoxes) out.push_back(ui.readText(kKey, box));
  return out;
}

TEST(LongBoxText, ReadsAsTheShortTextOfTheSameNumber) {
  for (const Row& row : rows()) {
    SCOPED_TRACE(row.name);
    ASSERT_GE(row.longText.size(), kMebibyte);
    EXPECT_EQ(parseNumber(row.longText), parseNumber(row.shortText));
    EXPECT_EQ(liFujunOutputs(row.longText), liFujunOutputs(row.shortText));
  }
}

TEST(LongBoxText, WorkedExampleWithAPastedTail) {
  // Q "1500", Aj "300", A0m "450" give R 1.5, K 0.9, Vm 5, V0m 3.333, ΔZ 1.494.
  EXPECT_EQ(liFujunOutputs("1500" + mixedTail()),
            (std::vector<std::string>{"1.5", "0.9", "5", "3.333", "1.494", "450"}));
}

TEST(LongBoxText, EveryCalculatorWithAMebibyteInEachInputBox) {
  // Each box gets its number followed by the same mebibyte tail; every
  // output box shows what the plain numbers give, and ΔZ is as worked out.
  struct Window {
    const CalculatorBoxes& calculator;
    std::vector<std::string> numbers;  // for the boxes a person types into, in reading order
    const char* deltaZ;                // the text of 编辑框8
  };
  const Window windows[] = {
      {hydraulics::kBoxes, {"1.1", "0.85", "100", "2", "3", "90"}, "0.16"},
      {daubuisson::kBoxes, {"0.05", "3", "2"}, "0.25"},
      {cao_ruizhang::kBoxes, {"1500", "300", "2", "450"}, "1.704"},
      {li_fujun::kBoxes, {"1500", "300", "450"}, "1.494"},
  };
  const std::string tail = mixedTail();
  for (const Window& w : windows) {
    const WindowKey key = w.calculator.key;
    SCOPED_TRACE(windowKeyName(key));
    const std::vector<std::string_view> boxes = hardening::typedInputs(w.calculator);
    ASSERT_EQ(boxes.size(), w.numbers.size());
    const auto outputsAfterClick = [&](const std::string& after) {
      MemoryWindowSystem ui;
      EXPECT_TRUE(ui.openWindow(key));
      for (std::size_t k = 0; k < boxes.size(); ++k) {
        EXPECT_TRUE(ui.type(key, boxes[k], w.numbers[k] + after)) << boxes[k];
      }
      EXPECT_TRUE(ui.click(key, "按钮1"));
      EXPECT_TRUE(ui.messages().empty());
      std::map<std::string, std::string, std::less<>> out;
      for (std::string_view box : w.calculator.outputs)
        out[std::string(box)] = ui.readText(key, box);
      return out;
    };
    const auto withTails = outputsAfterClick(tail);
    EXPECT_EQ(withTails, outputsAfterClick(""));
    ASSERT_TRUE(withTails.contains("编辑框8"));
    EXPECT_EQ(withTails.find("编辑框8")->second, w.deltaZ);
  }
}

}  // namespace
}  // namespace orvandel
