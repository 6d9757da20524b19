// SPDX-License-Identifier: MIT
// A box text of a mebibyte, as a paste might bring: the click reads the
// number at its start exactly as it reads the short text that denotes the
// same number, and writes the same results. How long it takes is measured
// by bench/long_text_bench.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/parse_number.h"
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
  for (const char* box : {"编辑框1", "编辑框2", "编辑框6", "编辑框7", "编辑框8", "编辑框9"}) {
    out.push_back(ui.readText(kKey, box));
  }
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
  // Each box gets its number followed by the same mebibyte tail; the
  // results are those of the plain numbers.
  struct Window {
    WindowKey key;
    std::vector<std::pair<const char*, const char*>> inputs;
    const char* resultBox;
    const char* result;
  };
  const Window windows[] = {
      {WindowKey::HydraulicsWindow,
       {{"编辑框1", "1.1"}, {"编辑框2", "0.85"}, {"编辑框3", "100"}, {"编辑框4", "2"},
        {"编辑框5", "3"}, {"编辑框6", "90"}},
       "编辑框8", "0.16"},
      {WindowKey::DaubuissonWindow, {{"编辑框1", "0.05"}, {"编辑框2", "3"}, {"编辑框3", "2"}},
       "编辑框8", "0.25"},
      {WindowKey::CaoRuizhangWindow,
       {{"编辑框3", "1500"}, {"编辑框4", "300"}, {"编辑框5", "2"}, {"编辑框9", "450"}},
       "编辑框8", "1.704"},
      {WindowKey::LiFujunWindow, {{"编辑框3", "1500"}, {"编辑框4", "300"}, {"编辑框9", "450"}},
       "编辑框8", "1.494"},
  };
  const std::string tail = mixedTail();
  for (const Window& w : windows) {
    SCOPED_TRACE(windowKeyName(w.key));
    MemoryWindowSystem ui;
    ASSERT_TRUE(ui.openWindow(w.key));
    for (const auto& [box, number] : w.inputs) ASSERT_TRUE(ui.type(w.key, box, number + tail));
    ASSERT_TRUE(ui.click(w.key, "按钮1"));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(ui.readText(w.key, w.resultBox), w.result);
  }
}

}  // namespace
}  // namespace orvandel
