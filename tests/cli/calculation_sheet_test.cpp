// SPDX-License-Identifier: MIT
#include "cli/calculation_sheet.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/sheet_intermediates.h"
#include "core/formulas/cao_ruizhang_rise.h"
#include "core/formulas/daubuisson_rise.h"
#include "core/formulas/hydraulics_rise.h"
#include "core/formulas/li_fujun_rise.h"
#include "tests/cli/cli_run.h"

namespace orvandel::cli {
namespace {

using testing::runCli;

// The sheet's date from SOURCE_DATE_EPOCH; an empty value removes it.
void setSourceDateEpoch(const char* value) {
#ifdef _WIN32
  _putenv_s("SOURCE_DATE_EPOCH", value);
#else
  if (*value != '\0') {
    setenv("SOURCE_DATE_EPOCH", value, 1);
  } else {
    unsetenv("SOURCE_DATE_EPOCH");
  }
#endif
}

class SheetFile : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = testing::utf8Path(
        std::filesystem::temp_directory_path() /
        testing::pathFromUtf8(
            "orvandel-计算书-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
            ".html"));
    std::filesystem::remove(testing::pathFromUtf8(path_));
    setSourceDateEpoch("1766275200");
  }
  void TearDown() override {
    std::filesystem::remove(testing::pathFromUtf8(path_));
    setSourceDateEpoch("");
  }
  std::string written() const {
    std::ifstream in(testing::pathFromUtf8(path_), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string path_;
};

TEST_F(SheetFile, HoldsTitleDateFormulaInputsIntermediatesResultsAndChecks) {
  const auto run =
      runCli({"sheet", "li-fujun", "--Q", "1500", "--Aj", "300", "--A0m", "310", "-o", path_});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string html = written();
  for (const char* expected :
       {"<title>李付军公式法计算书</title>", "日期：2025-12-21", "orvandel-cli ",
        "src=\"data:image/jpeg;base64,/9j/", "width=\"304\" height=\"64\"", "设计流量", "m³/s",
        "桥扣除桥墩净过水面积", ">310<", "1.82/√(R−1)", ">-0.464<", ">1.033<", ">4.839<",
        "A0m/Aj 小于 1.06", "ΔZ 为负值", "@page { size: A4;"}) {
    EXPECT_NE(html.find(expected), std::string::npos) << expected;
  }
  EXPECT_EQ(html.find("http"), std::string::npos);  // nothing from the network
}

TEST_F(SheetFile, HydraulicsShowsTheWindowsValueAndTheConvergedRoot) {
  const auto run = runCli(
      {"sheet", "hydraulics", "--B", "100", "--V", "2", "--h", "3", "--sum-b", "90", "-o", path_});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(written().find("窗口显示的 ΔZ = 0.16 m"), std::string::npos);
  EXPECT_NE(written().find("方程的收敛解 ΔZ = 0.184 m"), std::string::npos);
}

TEST_F(SheetFile, AWindowMessageWritesNoSheet) {
  const auto run =
      runCli({"sheet", "li-fujun", "--Q", "1500", "--Aj", "300", "--A0m", "300", "-o", path_});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "错误！: 无桥天然断面过流面积必定大于有桥时的过流面积\n");
  EXPECT_FALSE(std::filesystem::exists(testing::pathFromUtf8(path_)));
}

TEST_F(SheetFile, ANotANumberOrAMissingOutputIsStatusTwo) {
  EXPECT_EQ(runCli({"sheet", "daubuisson", "--Vm", "3", "--V", "2x", "-o", path_}).status, 2);
  EXPECT_EQ(runCli({"sheet", "daubuisson", "--Vm", "3", "--V", "2"}).status, 2);
  EXPECT_EQ(runCli({"sheet", "daubuisson", "--Vm", "3", "--V", "2", "--format", "csv", "-o", path_})
                .status,
            2);
  EXPECT_EQ(runCli({"sheet", "nosuch", "-o", path_}).status, 2);
  EXPECT_FALSE(std::filesystem::exists(testing::pathFromUtf8(path_)));
}

// The last intermediate, stored as a single, is the rise the window rounds.
TEST(SheetIntermediates, EndInTheFormulasOwnRise) {
  const single h[] = {1.1f, 0.85f, 100, 0.5f, 2, 100};
  EXPECT_EQ(toSingle(intermediates(MethodId::Hydraulics, h).rbegin()[1].value),
            hydraulicsRise(h[0], h[1], h[2], h[3], h[4], h[5]));
  const single d[] = {0.07f, 2.5f, 2};
  EXPECT_EQ(toSingle(intermediates(MethodId::Daubuisson, d).back().value),
            daubuissonRise(d[0], d[1], d[2]));
  for (const auto& c : {std::array<single, 4>{1500, 300, 2, 450},
                        {3200, 520.5f, 20, 700.25f},
                        {1500, 300, 2, 300.01f}}) {
    EXPECT_EQ(toSingle(intermediates(MethodId::CaoRuizhang, c).back().value),
              caoRuizhangRise(c[0], c[1], c[2], c[3]).deltaZ);
  }
  for (const auto& l : {std::array<single, 3>{1500, 300, 450}, {850, 180, 260}, {1500, 300, 310}}) {
    EXPECT_EQ(toSingle(intermediates(MethodId::LiFujun, l).back().value),
              liFujunRise(l[0], l[1], l[2]).deltaZ);
  }
}

}  // namespace
}  // namespace orvandel::cli
