// SPDX-License-Identifier: MIT
#include "cli/calculation_sheet.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/local_date.h"
#include "cli/sheet_sections.h"
#include "tests/cli/cli_run.h"

namespace orvandel::cli {
namespace {

using testing::runCli;

// Checks the HTML calculation sheets by running commands through runCli and searching the written
// file for exact pieces of text. The SheetFile fixture gives a test its own temporary directory
// and a fixed SOURCE_DATE_EPOCH. Its sheet() helper picks a new output file, stores the name in
// path_ and runs the command; written() then reads whatever path_ names, so it has to follow the
// run it is about. Tests that call runCli directly pass path_ or another file themselves. The last
// two tests need no sheet and check the number and date formatting on their own.
void setEnvironment(const char* name, const char* value) {
#ifdef _WIN32
  // On Windows an empty value removes the variable, so both branches treat "" as unset.
  _putenv_s(name, value);
#else
  if (*value != '\0') {
    setenv(name, value, 1);
  } else {
    // setenv with "" would leave the variable defined but empty; the callers that clean up with ""
    // rely on it being gone.
    unsetenv(name);
  }
#endif
}

// Noon UTC of 2025-12-21: the same date in every time zone within 12 hours.
constexpr const char* kNoon = "1766318400";

// The directory name contains non-ASCII characters on purpose of coverage: paths go to the command
// as UTF-8 strings and come back through pathFromUtf8 for file access, so both conversions are
// exercised by the tests that write a sheet.
class SheetFile : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    dir_ = std::filesystem::temp_directory_path() /
           testing::pathFromUtf8("orvandel-计算书-" + std::string(name));
    // Clears what an interrupted earlier run may have left, since several tests assert that a file
    // does not exist.
    std::filesystem::remove_all(dir_);
    // For a parameterised test the name holds a slash, as in
    // "ShowTheStoredSingleAndTheSubstitutedFormula/hydraulics_xi", so the directory is nested and
    // its parent has to be created too.
    std::filesystem::create_directories(dir_);
    // The default output for tests that call runCli directly; sheet() replaces it.
    path_ = file("sheet.html");
    // Fixes the date a sheet prints, so that tests can expect 2025-12-21 whatever the day of the
    // run.
    setEnvironment("SOURCE_DATE_EPOCH", kNoon);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    setEnvironment("SOURCE_DATE_EPOCH", "");
  }
  std::string file(std::string_view name) const {
    return testing::utf8Path(dir_ / testing::pathFromUtf8(name));
  }
  // Reads the bytes unchanged. A file that cannot be opened gives an empty string, so a test that
  // only looks for absent text would pass on it; pair such a check with a status check or
  // expectHas.
  static std::string read(const std::string& path) {
    std::ifstream in(testing::pathFromUtf8(path), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string written() const { return read(path_); }
  // Each sheet into a file of its own, which written() then reads.
  testing::CliRun sheet(std::vector<std::string> args) {
    // The counter goes up before use, so the first sheet is sheet-1.html. A second call in the
    // same test cannot read the first call's output by mistake.
    path_ = file("sheet-" + std::to_string(++sheets_) + ".html");
    args.insert(args.begin(), "sheet");
    args.insert(args.end(), {"-o", path_});
    return runCli(args);
  }
  int sheets_ = 0;
  std::filesystem::path dir_;
  std::string path_;
};

// Uses EXPECT rather than ASSERT, so one run reports each missing text and not just the first. The
// views only need to live until the call returns, which lets callers pass temporary strings.
void expectHas(const std::string& html, std::initializer_list<std::string_view> texts) {
  for (const std::string_view text : texts) {
    EXPECT_NE(html.find(text), std::string::npos) << text;
  }
}

// The worked examples of the four windows: the single the formula stores,
// with ten digits, and the result in three fixed decimals.
struct WorkedExample {
  // Becomes the last part of the test name, so it has to be unique and made of letters, digits and
  // underscores.
  const char* name;
  std::vector<std::string> args;
  const char* singleLine;
  const char* substitutedStart;
};

// SheetFile already derives from ::testing::Test, so only the parameter interface is added here;
// each example gets its own SetUp and directory.
class WorkedExamples : public SheetFile, public ::testing::WithParamInterface<WorkedExample> {};

TEST_P(WorkedExamples, ShowTheStoredSingleAndTheSubstitutedFormula) {
  const WorkedExample& example = GetParam();
  const auto run = sheet(example.args);
  ASSERT_EQ(run.status, 0) << run.err;
  expectHas(written(),
            {std::string("按单精度存储：") + example.singleLine, example.substitutedStart});
}

// The examples are chosen for their edge cases. In daubuisson_single_narrowing the formula gives
// 0.1575000007, but the stored single is 0.1574999988, so the result is 0.157 and not 0.158. In
// hydraulics_two_passes the substituted trial value is 0.01 where the one-pass case has 0.005. In
// hydraulics_negative, 80 / (0.85 × 100) is below 1, which makes the result negative.
INSTANTIATE_TEST_SUITE_P(
    Parts, WorkedExamples,
    ::testing::Values(
        WorkedExample{"hydraulics_one_pass",
                      {"hydraulics", "--B", "100", "--V", "2", "--h", "3", "--sum-b", "90"},
                      "0.1596893817 → 0.160",
                      "= 1.1 × 2² / 19.62 × [(100 / (0.85 × 90))² − (3 / (3 + 0.005))²] = "},
        WorkedExample{"hydraulics_two_passes",
                      {"hydraulics", "--B", "100", "--V", "0.5", "--h", "2", "--sum-b", "100"},
                      "0.005522544961 → 0.006",
                      "(2 / (2 + 0.01))²] = "},
        WorkedExample{"hydraulics_xi",
                      {"hydraulics", "--xi", "0.95", "--B", "150", "--V", "2.5", "--h", "4",
                       "--sum-b", "140"},
                      "0.09617722034 → 0.096",
                      "(150 / (0.95 × 140))²"},
        WorkedExample{"hydraulics_negative",
                      {"hydraulics", "--B", "80", "--V", "2", "--h", "3", "--sum-b", "100"},
                      "-0.02486199327 → -0.025",
                      "(80 / (0.85 × 100))²"},
        WorkedExample{"daubuisson_default_eta",
                      {"daubuisson", "--Vm", "2.5", "--V", "2.0"},
                      "0.1125000045 → 0.113",
                      "= 0.05 × (2.5² − 2²) = 0.1125000017"},
        WorkedExample{"daubuisson_single_narrowing",
                      {"daubuisson", "--eta", "0.07", "--Vm", "2.5", "--V", "2"},
                      "0.1574999988 → 0.157",
                      "ΔZ = η·(Vm² − V²) = 0.07 × (2.5² − 2²) = 0.1575000007"},
        WorkedExample{"daubuisson_trailing_zero",
                      {"daubuisson", "--eta", "0.15", "--Vm", "1.8", "--V", "1.2"},
                      "0.2699999809 → 0.270",
                      "= 0.15 × (1.8² − 1.2²)"},
        WorkedExample{"cao_ruizhang_first",
                      {"cao-ruizhang", "--Qp", "1500", "--Aj", "300", "--D50", "2", "--A0m", "450"},
                      "1.703660846 → 1.704",
                      "Kp = 1 / (0.1·D50^(−0.25) + 1) = 1 / (0.1 × 2^(−0.25) + 1) = "},
        WorkedExample{
            "cao_ruizhang_k_three",
            {"cao-ruizhang", "--Qp", "850", "--Aj", "180", "--D50", "0.5", "--A0m", "260"},
            "1.418118358 → 1.418",
            "K = 2 / √(Vm / V0m − 1) = 2 / √(4.22034 / 2.92177 − 1) = 2.999999762"},
        WorkedExample{
            "cao_ruizhang_fourth",
            {"cao-ruizhang", "--Qp", "3200", "--Aj", "520.5", "--D50", "20", "--A0m", "700.25"},
            "2.674996853 → 2.675",
            "Vm = Qp·Kp / Aj = 3200 × "},
        WorkedExample{"li_fujun_first",
                      {"li-fujun", "--Q", "1500", "--Aj", "300", "--A0m", "450"},
                      "1.494062424 → 1.494",
                      "= 1.82 / √(1.5 − 1) × (0.9 × 5² − 3.33333²) / 19.62 = "},
        WorkedExample{"li_fujun_third",
                      {"li-fujun", "--Q", "100", "--Aj", "50", "--A0m", "60"},
                      "0.1705479771 → 0.171",
                      "R = Vm / V0m = 2 / 1.66667 = "}),
    [](const auto& row) { return std::string(row.param.name); });

// A0m/Aj = 310/300 ≈ 1.033 lies below the range's lower end of 1.06, and 0.9 × 5² = 22.5 is less
// than (1500/310)² ≈ 23.41, so the result is negative. One run thus raises both warnings and still
// ends with status 0.
TEST_F(SheetFile, HoldsTheProjectThePagesTheBasisTheStepsAndTheConclusion) {
  const auto run = sheet({"li-fujun",   "--Q",
                          "1500",       "--Aj",
                          "300",        "--A0m",
                          "310",        "--project",
                          "沿江公路",   "--bridge",
                          "长江大桥",   "--chainage",
                          "K12+345",    "--flood-frequency",
                          "1/100",      "--computed-by",
                          "张三",       "--computed-on",
                          "2025-12-20", "--source-A0m",
                          "勘测"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string html = written();
  expectHas(html, {"<title>李付军公式法计算书</title>",
                   "2025-12-21",
                   "沿江公路",
                   "长江大桥",
                   "K12+345",
                   "1/100",
                   "张三",
                   "2025-12-20",
                   "<td>勘测</td>",
                   "counter(page)",
                   "counter(pages)",
                   "依据：新正交桥壅水公式（李付军公式）",
                   "适用范围：Q、Aj、A0m 大于 0，A0m/Aj 1.06～2",
                   "src=\"data:image/jpeg;base64,/9j/",
                   "<td>R</td><td>Vm/V0m（单精度）</td><td>单精度</td>",
                   ">-0.464<",
                   "<div class=\"warnings\">",
                   "A0m/Aj 小于 1.06",
                   "ΔZ 为负值",
                   "结论：ΔZ = -0.464 m。有警告，见上。"});
  // The reviewer's blank lines for what is not given, the method in Chinese.
  expectHas(html, {"<td>复核</td><td><span class=\"blank\"></span>",
                   "<td>计算方法</td><td>李付军公式法"});
  // The command's own spelling of the method must not reach the reader; the sheet names it in
  // Chinese.
  EXPECT_EQ(html.find("li-fujun"), std::string::npos);
  EXPECT_EQ(html.find("http"), std::string::npos);  // nothing from the network
}

TEST_F(SheetFile, ValuesUsedAreTheSinglesAsTheWindowShowsThem) {
  ASSERT_EQ(sheet({"hydraulics", "--B", "100", "--V", "2", "--h", "3", "--sum-b", "90"}).status, 0);
  const std::string html = written();
  expectHas(html, {"<td class=\"value\">1.1</td><td>窗口初始值</td><td class=\"value\">1.1</td>"});
  // 1.1 held as a single is about 1.1000000238 when widened to double; those extra digits must not
  // show.
  EXPECT_EQ(html.find("1.100000023842"), std::string::npos);
}

// The window's 0.160 comes from its last trial, while 0.184 satisfies the equation: 0.2243 ×
// (1.7087 − (3 / 3.184)²) ≈ 0.184. The sheet has to state which one it adopts and why.
TEST_F(SheetFile, HydraulicsAdoptsTheRootUnlessTheWindowIsAsked) {
  const std::vector<std::string> args = {"hydraulics", "--B", "100",     "--V", "2",
                                         "--h",        "3",   "--sum-b", "90"};
  ASSERT_EQ(sheet(args).status, 0);
  expectHas(written(),
            {"窗口试算值（末次试算", "方程收敛解（ΔZ 两边相等）",
             "结论：采用 ΔZ = 0.184 m（方程收敛解，因为它满足方程；窗口试算值为 0.160 m）。"});
  // A copy, so that the two runs differ only in --adopt.
  auto window = args;
  window.insert(window.end(), {"--adopt", "window"});
  ASSERT_EQ(sheet(window).status, 0);
  expectHas(written(), {"结论：采用 ΔZ = 0.160 m（窗口试算值，按 --adopt window 的要求）。"});
  // h = 0: no root; the window's value with a warning.
  ASSERT_EQ(sheet({"hydraulics", "--B", "100", "--V", "2", "--h", "0", "--sum-b", "90"}).status, 0);
  expectHas(written(), {"方程没有收敛解：采用窗口试算值", "因为方程没有收敛解"});
}

// A zero Aj makes Q/Aj infinite, yet the command succeeds and writes the sheet; the invalid result
// is reported in the page, not by the status.
TEST_F(SheetFile, AResultThatIsNoNumberIsMarkedInvalidWithItsReason) {
  ASSERT_EQ(sheet({"li-fujun", "--Q", "1500", "--Aj", "0", "--A0m", "450"}).status, 0);
  expectHas(written(), {"<div class=\"invalid\">结果无效：ΔZ = -1.#IND。原因：计算中 Q/Aj = 1.#INF",
                        "结论：无有效结果，不能采用。", "<td class=\"value\">-1.#IND</td>"});
  // The result must not appear as an ordinary number either.
  EXPECT_EQ(written().find(">-1.000<"), std::string::npos);
}

// No --V is given, so it is derived as 1500 / 450 = 3.3333333. B·h = 300 differs from A0m, and the
// sheet mentions it beside the formula.
TEST_F(SheetFile, DerivedInputsAreStatedWithTheirFormula) {
  ASSERT_EQ(sheet({"hydraulics", "--Q", "1500", "--A0m", "450", "--B", "100", "--h", "3", "--sum-b",
                   "90"})
                .status,
            0);
  expectHas(written(), {">3.3333333<", "推算：V = Q / A0m（B·h = 300 m²）"});
}

// Without B the hydraulics method is left out with its reason, and the status stays 0. The
// detailed chapters start at two with the next method, so the omitted one takes no number there.
// The minimum is 0.05 × (5² − 3.33333²) ≈ 0.694.
TEST_F(SheetFile, AllComparesTheMethodsAndSaysWhyOneIsLeftOut) {
  const auto run = sheet({"all", "--Q", "1500", "--Aj", "300", "--A0m", "450", "--D50", "2"});
  ASSERT_EQ(run.status, 0) << run.err;
  expectHas(written(), {"桥梁壅水计算书（各方法对比）", "一、各方法结果对比",
                        "<td>实用水力学公式法</td><td class=\"value\">未计算</td>", "缺少 B",
                        "二、道不松公式法", "2.1 计算依据", "三、曹瑞章公式法", "推算：Qp = Q",
                        "最小 0.694 m（道不松公式法），最大 1.704 m（曹瑞章公式法）",
                        "最大值 1.704 m 由曹瑞章公式法给出"});
}

// The last number of --vary counts segments: 305 to 600 in 59 segments is a step of 5, giving 60
// rows. The design value 450 comes from --A0m and falls on one of them.
TEST_F(SheetFile, ASweepHasTheChartAndTheDesignPoint) {
  const std::string svg = file("chart.svg");
  const auto run = sheet({"li-fujun", "--Q", "1500", "--Aj", "300", "--A0m", "450", "--vary",
                          "A0m=305:600:59", "--chart", svg});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string html = written();
  expectHas(html, {"李付军公式法计算书（A0m 变化）", "<svg ", "设计值 450",
                   "A0m 天然状态下无桥过水面积（m²）", "class=\"band\"",
                   "ΔZ 采用值在 -1.212～1.536 m 之间"});
  // The chart is to be plain inline SVG, with no script in the page.
  EXPECT_EQ(html.find("<script"), std::string::npos);
  EXPECT_EQ(read(svg).substr(0, 5), "<svg ");
  // A swept input needs no option of its own.
  EXPECT_EQ(sheet({"li-fujun", "--Q", "1500", "--Aj", "300", "--vary", "A0m=305:600:5"}).status, 0);
  EXPECT_NE(written().find("设计值"), std::string::npos) << "no design point without --A0m";
}

// 1000 segments would need 1001 rows, one more than allowed, so this is the smallest refused
// count.
TEST_F(SheetFile, ASweepSheetHasAtMostAThousandRows) {
  const auto run = sheet({"li-fujun", "--Q", "1500", "--Aj", "300", "--vary", "A0m=305:600:1000"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("最多 999 段（1000 行）"), std::string::npos) << run.err;
}

TEST_F(SheetFile, ABatchSheetSummarisesThenHasASectionPerBridge) {
  const std::string csv = file("bridges.csv");
  {
    // The inner scope closes the stream, so the data is on disk before the command reads it.
    std::ofstream out(testing::pathFromUtf8(csv), std::ios::binary);
    out << "桥名,桩号,计算人,method,Q,Aj,A0m,Vm,V\n长江大桥,K1+100,张三,li-fujun,1500,300,450,,\n"
           "石板桥,K2+200,,daubuisson,,,,2.5,2\n新桥,,,li-fujun,1500,300,300,,\n";
  }
  const auto run = runCli({"batch", csv, "--sheet", path_, "-o", file("out.csv")});
  EXPECT_EQ(run.status, 1) << run.err;
  expectHas(written(),
            {"桥梁壅水计算书（批量）", "<h2>汇总</h2>", "<td>长江大桥</td><td>K1+100</td>",
             "1、长江大桥（第 2 行）", "2、石板桥（第 3 行）", "1.1 计算依据",
             "未计算：错误！: 无桥天然断面过流面积必定大于有桥时的过流面积", ">张三<"});
  // More rows than a sheet holds: an error that names the limit, and no sheet.
  {
    std::ofstream out(testing::pathFromUtf8(csv), std::ios::binary);
    out << "Vm,V\n";
    // One row over the limit of 1000.
    for (int k = 0; k < 1001; ++k) out << "2.5,2\n";
  }
  const std::string other = file("other.html");
  const auto tooMany =
      runCli({"batch", csv, "--method", "daubuisson", "--sheet", other, "-o", file("o.csv")});
  EXPECT_EQ(tooMany.status, 2);
  EXPECT_NE(tooMany.err.find("计算书最多 1000 行"), std::string::npos) << tooMany.err;
  EXPECT_FALSE(std::filesystem::exists(testing::pathFromUtf8(other)));
}

// Equal areas are refused, as A0m must be strictly larger. Unlike in a batch, nothing is left to
// report, so no file may appear.
TEST_F(SheetFile, AWindowMessageWritesNoSheet) {
  const auto run = sheet({"li-fujun", "--Q", "1500", "--Aj", "300", "--A0m", "300"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "错误！: 无桥天然断面过流面积必定大于有桥时的过流面积\n");
  EXPECT_FALSE(std::filesystem::exists(testing::pathFromUtf8(path_)));
}

// The calls fail for different reasons: a malformed number, no -o, an unsupported --format, an
// unknown method, and --chart without --vary. Those with an output share path_, so one check at
// the end covers them.
TEST_F(SheetFile, ANotANumberOrAMissingOutputIsStatusTwo) {
  EXPECT_EQ(runCli({"sheet", "daubuisson", "--Vm", "3", "--V", "2x", "-o", path_}).status, 2);
  EXPECT_EQ(runCli({"sheet", "daubuisson", "--Vm", "3", "--V", "2"}).status, 2);
  EXPECT_EQ(runCli({"sheet", "daubuisson", "--Vm", "3", "--V", "2", "--format", "csv", "-o", path_})
                .status,
            2);
  EXPECT_EQ(runCli({"sheet", "nosuch", "-o", path_}).status, 2);
  EXPECT_EQ(runCli({"sheet", "daubuisson", "--Vm", "3", "--V", "2", "--chart", file("c.svg"), "-o",
                    path_})
                .status,
            2);
  EXPECT_FALSE(std::filesystem::exists(testing::pathFromUtf8(path_)));
}

TEST(FixedThreeDecimals, PadsRoundsAndKeepsTheWindowsOtherTexts) {
  EXPECT_EQ(fixedThreeDecimals(0.16), "0.160");
  EXPECT_EQ(fixedThreeDecimals(450), "450.000");
  // The value is widened from a single, so it stays just below 0.1575 and rounds down.
  EXPECT_EQ(fixedThreeDecimals(static_cast<double>(0.1574999988f)), "0.157");
  // A negative value that rounds to zero loses its sign.
  EXPECT_EQ(fixedThreeDecimals(-0.0004), "0.000");
  EXPECT_EQ(fixedThreeDecimals(-40.1125), "-40.113");
  // Large values keep an exponent of three digits instead of fixed decimals.
  EXPECT_EQ(fixedThreeDecimals(9.199768270985e18), "9.199768270985e+018");
  EXPECT_EQ(fixedThreeDecimals(-std::numeric_limits<double>::infinity()), "-1.#INF");
}

// The date is the local one: 23:00 UTC is the next day in Beijing.
TEST(LocalDate, IsTheDateInTheLocalTimeZone) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "under Node.js the local time zone is the JavaScript runtime's";
#endif
  const char* saved = std::getenv("TZ");
  // Copied at once, because changing the environment may invalidate the pointer from getenv.
  const std::string previous = saved != nullptr ? saved : "";
  // POSIX zone strings count westward, so -8 means eight hours ahead of UTC.
  setEnvironment("TZ", "CST-8");
  EXPECT_EQ(localDate(1766271600), "2025-12-21");  // 2025-12-20 23:00 UTC
  // Names UTC explicitly; an empty value would remove TZ and fall back to the machine's zone.
  setEnvironment("TZ", "UTC0");
  EXPECT_EQ(localDate(1766271600), "2025-12-20");
  // If TZ was not set before, previous is empty and this removes it again.
  setEnvironment("TZ", previous.c_str());
}

}  // namespace
}  // namespace orvandel::cli
