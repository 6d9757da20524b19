// SPDX-License-Identifier: MIT
// Every text the program writes into a file of its own can be written in
// GBK, for a GBK input's output: each character has a GBK form. (The help
// and the units, with their ² and ³, go to the console alone.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/encoding/text_encoding.h"
#include "cli/error_causes.h"
#include "cli/file_start.h"
#include "cli/methods.h"
#include "cli/range_checks.h"
#include "cli/row_plan.h"
#include "ui/calculators/area_check.h"
#include "ui/calculators/calculator_boxes.h"
#include "ui/calculators/daubuisson_window.h"

namespace orvandel::cli {
namespace {

TEST(GbkTexts, EveryMessageTableHasAGbkForm) {
  std::vector<std::string> texts = {
      std::string(kEmptyInputWarning),
      std::string(kEmptyInputWarningTitle),
      std::string(kAreaError),
      std::string(kAreaErrorTitle),
      std::string(daubuisson::kVelocityError),
      std::string(daubuisson::kVelocityErrorTitle),
      RowPlan::notANumberMessage("A0m", "1e"),
      "未知的计算方法：“”",
  };
  for (const RangeCheck& check : allRangeChecks()) texts.emplace_back(check.text);
  for (const FileCauseText& cause : allFileCauses()) texts.emplace_back(cause.text);
  for (int k = 0; k <= static_cast<int>(FileStart::Binary); ++k) {
    texts.emplace_back(refusalText(static_cast<FileStart>(k)));
  }
  for (const MethodDefinition& m : allMethods()) {
    texts.emplace_back(m.title);
    for (const InputDefinition& in : m.inputs) {
      texts.emplace_back(in.name);
      texts.emplace_back(in.symbol);
    }
    for (const OutputDefinition& out : m.outputs) {
      texts.emplace_back(out.name);
      texts.emplace_back(out.symbol);
    }
  }
  for (const std::string& text : texts) {
    std::string gbk;
    EXPECT_TRUE(appendUtf8AsGbk(text, gbk)) << text << "\n→ " << gbk;
  }
}

TEST(GbkTexts, GbkRoundTripsThroughUtf8) {
  // 0x80 is the euro sign of code page 936; ∑ and Δ are in GBK.
  const std::string gbk = "\x80\xA1\xC6\xA6\xA4\xBB\xC6\xBA\xD3\xC7\xC5";
  std::string utf8;
  appendGbkAsUtf8(gbk, utf8);
  EXPECT_EQ(utf8, "€∑Δ黄河桥");
  std::string back;
  EXPECT_TRUE(appendUtf8AsGbk(utf8, back));
  EXPECT_EQ(back, gbk);
  std::string lacking;
  EXPECT_FALSE(appendUtf8AsGbk("a😀b", lacking));
  EXPECT_EQ(lacking, "a?b");
}

}  // namespace
}  // namespace orvandel::cli
