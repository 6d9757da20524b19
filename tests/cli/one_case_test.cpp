// SPDX-License-Identifier: MIT
// One case on the command line: the values, the outputs in each format and
// the exit statuses.
#include <gtest/gtest.h>

#include "tests/cli/cli_run.h"

namespace orvandel::cli {
namespace {

using testing::runCli;

// Runs complete command lines through runCli and compares exit status, standard output and
// standard error with fixed texts. The Case table drives one method in CSV or provokes a usage
// error; the tests after it pin the text, JSON and Excel forms and the handling of --help,
// --version and a double dash. Status 0 means that values were computed, 1 that a window message
// stands in place of results, and 2 that the command line itself was refused.
struct Case {
  const char* name;
  std::vector<std::string> args;
  int status;
  std::string out;  // the CSV row after the header; for errors: empty
  std::string err;  // what standard error holds
};

class OneCase : public ::testing::TestWithParam<Case> {};

TEST_P(OneCase, GivesTheWindowsTextsAndStatus) {
  const Case& c = GetParam();
  std::vector<std::string> args = c.args;
  // Usage-error rows run exactly as written, so the refusal comes from their own arguments; the
  // others get CSV, which puts the case on one row after a header.
  if (c.status != 2) args.insert(args.end(), {"--format", "csv"});
  const auto run = runCli(args);
  EXPECT_EQ(run.status, c.status) << run.err;
  if (c.status == 2) {
    EXPECT_EQ(run.out, "");
  } else {
    const auto newline = run.out.find('\n');
    // The rest of the output is compared whole, so an extra row would fail. Without a newline,
    // npos + 1 wraps to 0 and everything is compared.
    EXPECT_EQ(run.out.substr(newline + 1), c.out);
  }
  // A computed case must leave standard error empty even when its row carries check codes.
  EXPECT_EQ(run.err, c.err);
}

// A message ends the CSV row and also goes to standard error, each time followed by a newline, so
// the rows below build both texts from one constant.
const std::string kWarning = "警告！！！: 参数不能为空，请将参数输入完整再点击计算";
const std::string kAreaError = "错误！: 无桥天然断面过流面积必定大于有桥时的过流面积";
const std::string kVelocityError =
    "错误: 有桥墩过流面积减小桥梁下流速肯定会大于桥前流速，请重新输入！";

// Given values come first in box order, then the initial texts of the absent ones: hydraulics with
// four values prints 100,2,3,90 and then 1.1,0.85. Box order also decides which bad value is
// reported, so --Vm is named although --V 1e was typed before it. Typed texts are echoed
// unchanged, full-width digits and 1e400 included. An A0m of 300.00000001 against an Aj of 300
// still gets the area message. An option with an empty text gives status 1; an absent one without
// an initial text gives status 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, OneCase,
    ::testing::Values(
        Case{"hydraulics_defaults",
             {"hydraulics", "--B", "100", "--V", "2", "--h", "3", "--sum-b", "90"},
             0,
             "hydraulics,100,2,3,90,1.1,0.85,0.16,1,0.184,0.184,root,,\n",
             ""},
        Case{"hydraulics_two_passes",
             {"hydraulics", "--alpha", "1.1", "--xi", "0.85", "--B", "100", "--V", "0.5", "--h",
              "2", "--sum-b", "100"},
             0,
             "hydraulics,1.1,0.85,100,0.5,2,100,0.006,2,0.005,0.005,root,sumb-not-below-b,\n",
             ""},
        Case{"hydraulics_infinite",
             {"hydraulics", "--B", "100", "--V", "2", "--h", "3", "--sum-b", "0"},
             0,
             "hydraulics,100,2,3,0,1.1,0.85,1.#INF,1,无,1.#INF,window,"
             "width-not-positive;dz-not-finite;no-root,\n",
             ""},
        Case{"overflow_is_computed",
             {"daubuisson", "--Vm", "1e400", "--V", "2"},
             0,
             "daubuisson,1e400,2,0.05,1.#INF,dz-not-finite,\n",
             ""},
        Case{"equals_form_and_minus_value",
             {"daubuisson", "--Vm=3", "--V", "-1"},
             0,
             "daubuisson,3,-1,0.05,0.4,velocity-not-positive,\n",
             ""},
        Case{"full_width_value",
             {"li-fujun", "--Q", "１５００", "--Aj", "300", "--A0m", "450"},
             0,
             "li-fujun,１５００,300,450,1.494,1.5,0.9,5,3.333,450,,\n",
             ""},
        Case{"li_fujun_rounded_area",
             {"li-fujun", "--Q", "1500", "--Aj", "300", "--A0m", "450.12345"},
             0,
             "li-fujun,1500,300,450.12345,1.494,1.5,0.9,5,3.332,450.123,,\n",
             ""},
        Case{"cao_ruizhang_nan",
             {"cao-ruizhang", "--Qp", "1500", "--Aj", "0", "--D50", "2", "--A0m", "450"},
             0,
             "cao-ruizhang,1500,0,2,450,-1.#IND,0,0.922,1.#INF,3.075,450,area-not-positive;ratio-"
             "high;dz-not-finite,\n",
             ""},
        Case{"empty_value_warns",
             {"hydraulics", "--alpha", "", "--B", "100", "--V", "2", "--h", "3", "--sum-b", "90"},
             1,
             "hydraulics,,100,2,3,90,0.85,,,,,,," + kWarning + "\n",
             kWarning + "\n"},
        Case{"area_error",
             {"li-fujun", "--Q", "1500", "--Aj", "300", "--A0m", "300.00000001"},
             1,
             "li-fujun,1500,300,300.00000001,,,,,,,," + kAreaError + "\n",
             kAreaError + "\n"},
        Case{"velocity_error",
             {"daubuisson", "--Vm", "2", "--V", "2"},
             1,
             "daubuisson,2,2,0.05,,," + kVelocityError + "\n",
             kVelocityError + "\n"},
        // Every value is tested for being a number before the window's empty test.
        Case{"number_test_before_empty_test",
             {"daubuisson", "--eta", "", "--Vm", "2", "--V", "x"},
             2,
             "",
             "orvandel-cli: --V 的值不是数字：“x”\n"},
        Case{"first_bad_value_in_box_order",
             {"daubuisson", "--V", "1e", "--Vm", "1,5"},
             2,
             "",
             "orvandel-cli: --Vm 的值不是数字：“1,5”\n"},
        Case{"blanks_only",
             {"daubuisson", "--Vm", "  ", "--V", "1"},
             2,
             "",
             "orvandel-cli: --Vm 的值不是数字：“  ”\n"},
        Case{"absent_without_initial_text",
             {"daubuisson", "--Vm", "2"},
             2,
             "",
             "orvandel-cli: daubuisson 缺少选项 --V（或 --Q 与 --A0m）（用 --help 查看用法）\n"},
        Case{"unknown_method",
             {"daubisson", "--Vm", "2"},
             2,
             "",
             "orvandel-cli: 未知的计算方法或命令：daubisson（用 --help 查看用法）\n"},
        Case{"no_abbreviation",
             {"cao-ruizhang", "--Qp", "1", "--Aj", "1", "--D5", "1", "--A0m", "2"},
             2,
             "",
             "orvandel-cli: 未知的选项：--D5（用 --help 查看用法）\n"},
        Case{"case_sensitive",
             {"hydraulics", "--b", "100"},
             2,
             "",
             "orvandel-cli: 未知的选项：--b（用 --help 查看用法）\n"},
        Case{"missing_value",
             {"daubuisson", "--V", "2", "--Vm"},
             2,
             "",
             "orvandel-cli: 选项 --Vm 缺少值（用 --help 查看用法）\n"},
        Case{"given_twice",
             {"daubuisson", "--V", "2", "--V", "3", "--Vm", "4"},
             2,
             "",
             "orvandel-cli: 选项 --V 给出了两次（用 --help 查看用法）\n"},
        Case{"stray_argument",
             {"daubuisson", "2"},
             2,
             "",
             "orvandel-cli: 多余的参数：2（用 --help 查看用法）\n"},
        Case{"no_arguments", {}, 2, "", "orvandel-cli: 缺少计算方法（用 --help 查看用法）\n"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(OneCaseFormats, TextNamesEachOutputWithItsUnit) {
  const auto run = runCli({"li-fujun", "--Q", "1500", "--Aj", "300", "--A0m", "310"});
  // 310 / 300 is 1.033, below the 1.06 limit, and the rise is negative; such checks are reported
  // but leave the status at 0.
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "李付军公式法（li-fujun）\n"
            "输入：\n"
            "  Q 设计流量：1500 m³/s\n"
            "  Aj 桥扣除桥墩净过水面积：300 m²\n"
            "  A0m 天然状态下无桥过水面积：310 m²\n"
            "结果：\n"
            "  ΔZ 最大壅水高度：-0.464 m\n"
            "  R 考虑桥墩影响桥孔压缩系数：1.033\n"
            "  K 考虑冲刷影响流速折减系数：0.9\n"
            "  Vm 桥下平均流速：5 m/s\n"
            "  V0m 天然状态下的平均流速：4.839 m/s\n"
            "  A0m 无桥过水面积（取三位小数）：310 m²\n"
            "检查：\n"
            "  ratio-low：A0m/Aj 小于 1.06：约 1.054 以下李付军公式的 ΔZ 为负\n"
            "  negative-dz：ΔZ 为负值\n");
}

// A sum-b of 0 makes the rise infinite, which JSON has no number for: the value becomes null and a
// second key ending in _text carries the window's text. Finite outputs such as passes have no
// second key. Inputs stay strings and hold the text as typed.
TEST(OneCaseFormats, JsonNumbersAreNumbersAndTheWindowsTextStandsBesideTheOthers) {
  const auto run = runCli(
      {"hydraulics", "--B", "100", "--V", "2", "--h", "3", "--sum-b", "0", "--format", "json"});
  EXPECT_EQ(run.status, 0);
  // With no converged root the window's own value is adopted, so dZ_adopted repeats the null and
  // the text of dZ.
  EXPECT_EQ(
      run.out,
      "{\"method\":\"hydraulics\",\"inputs\":{\"B\":\"100\",\"V\":\"2\",\"h\":\"3\","
      "\"sum-b\":\"0\",\"alpha\":\"1.1\",\"xi\":\"0.85\"},\"outputs\":{\"dZ\":null,"
      "\"dZ_text\":\"1.#INF\",\"passes\":1,\"dZ_root\":null,\"dZ_root_text\":\"无\","
      "\"dZ_adopted\":null,\"dZ_adopted_text\":\"1.#INF\",\"adopted\":\"window\"},"
      "\"checks\":[{\"code\":\"width-not-positive\",\"text\":\"B 或 ∑b 不大于 0：宽度必须为正\"},"
      "{\"code\":\"dz-not-finite\",\"text\":\"ΔZ 不是有限数（1.#INF、-1.#INF 或 -1.#IND）："
      "这组输入算不出壅水高度\"},{\"code\":\"no-root\",\"text\":\"方程没有收敛解：采用窗口试算值\"}"
      "],"
      "\"message\":null}\n");
}

// An empty Vm gives a message instead of results: outputs and checks are empty but still present,
// and message holds a string where a computed case has null.
TEST(OneCaseFormats, JsonCarriesTheMessageAndTheChecksInChinese) {
  const auto message = runCli({"daubuisson", "--Vm", "", "--V", "2", "--format", "json"});
  EXPECT_EQ(message.status, 1);
  EXPECT_EQ(
      message.out,
      "{\"method\":\"daubuisson\",\"inputs\":{\"Vm\":\"\",\"V\":\"2\",\"eta\":\"0.05\"},"
      "\"outputs\":{},"
      "\"checks\":[],\"message\":\"警告！！！: 参数不能为空，请将参数输入完整再点击计算\"}\n");
  const auto checks =
      runCli({"daubuisson", "--eta", "0.06", "--Vm", "2.5", "--V", "2", "--format", "json"});
  // An eta of 0.06 only draws a check. Just the start of its text is matched, so the words after
  // it may change without failing here.
  EXPECT_NE(checks.out.find("\"checks\":[{\"code\":\"eta-table\",\"text\":\"η 不是表中的取值"),
            std::string::npos)
      << checks.out;
}

TEST(OneCaseFormats, ExcelIsCsvWithAMarkAndCrLfForOneCaseAndASweep) {
  const auto one = runCli({"daubuisson", "--Vm", "2.5", "--V", "2", "--excel"});
  EXPECT_EQ(one.status, 0);
  // The first three bytes are the UTF-8 byte order mark, and each line ends in CR LF. No --format
  // is given: --excel alone yields CSV.
  EXPECT_EQ(one.out,
            "\xEF\xBB\xBFmethod,Vm,V,eta,dZ,checks,message\r\ndaubuisson,2.5,2,0.05,0.113,,\r\n");
  const auto sweep =
      runCli({"daubuisson", "--Vm", "2.5", "--vary", "V=1:2:1", "--format", "csv", "--excel"});
  EXPECT_EQ(sweep.status, 0);
  // The mark stands once, at the start of the output, not before each row.
  EXPECT_EQ(sweep.out,
            "\xEF\xBB\xBFmethod,Vm,V,eta,dZ,checks,message\r\ndaubuisson,2.5,1,0.05,0.263,,\r\n"
            "daubuisson,2.5,2,0.05,0.113,,\r\n");
  // Pairing --excel with json is a usage error; the option is not silently ignored.
  EXPECT_EQ(runCli({"daubuisson", "--Vm", "2.5", "--V", "2", "--excel", "--format", "json"}).status,
            2);
}

TEST(CommandLineWords, MethodHelpDoubleDashAndExtraWords) {
  const auto help = runCli({"cao-ruizhang", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("用法：\n  orvandel-cli cao-ruizhang ")) << help.out;
  for (const char* part : {"--Qp", "--D50", "Kp", "d50-range", "flow-not-positive"}) {
    EXPECT_NE(help.out.find(part), std::string::npos) << part;
  }
  // --sum-b belongs to hydraulics, so finding it would mean that the help lists options this
  // method does not take.
  EXPECT_EQ(help.out.find("--sum-b"), std::string::npos);
  // -- ends the options; the words after --help or --version are extra.
  const auto dashes = runCli({"daubuisson", "--Vm", "2.5", "--V", "2", "--", "--format", "csv"});
  EXPECT_EQ(dashes.status, 2);
  EXPECT_EQ(dashes.err, "orvandel-cli: 多余的参数：--format（用 --help 查看用法）\n");
  EXPECT_EQ(runCli({"daubuisson", "--Vm", "2.5", "--V", "2", "--"}).status, 0);
  // For batch, the word right after -- is the input, here - for standard input, and the --method
  // behind it is still expected to select the method.
  EXPECT_EQ(runCli({"batch", "--", "-", "--method", "daubuisson"}, "Vm,V\n2.5,2\n").out,
            "Vm,V,eta,dZ,checks,message\n2.5,2,0.05,0.113,,\n");
  // The first element spells out its type so that the element type of the list can be deduced; the
  // two bare brace lists then convert to it.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--version", "extra"},
                                               {"--help", "x"},
                                               {"li-fujun", "--help", "x"}}) {
    const auto run = runCli(args);
    EXPECT_EQ(run.status, 2) << args[0];
    EXPECT_EQ(run.out, "");
  }
}

TEST(OneCaseFormats, AValueThatIsNotThereIsWrittenWuWithoutAUnit) {
  const auto run = runCli({"hydraulics", "--B", "100", "--V", "2", "--h", "0", "--sum-b", "90"});
  // The newline right after 无 is part of the match, which proves that no unit follows it.
  EXPECT_NE(run.out.find("ΔZ 最大壅水高度（方程收敛解）：无\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("none"), std::string::npos);
}

TEST(OneCaseFormats, UnknownFormatIsAUsageError) {
  EXPECT_EQ(runCli({"daubuisson", "--Vm", "3", "--V", "2", "--format", "xml"}).status, 2);
}

}  // namespace
}  // namespace orvandel::cli
