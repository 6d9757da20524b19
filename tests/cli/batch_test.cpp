// SPDX-License-Identifier: MIT
// Batch CSV: the file's encodings, the columns copied through, the row
// messages and every path that ends a run with status 2.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/cli/cli_run.h"

namespace orvandel::cli {
namespace {

using testing::runCli;

struct Case {
  const char* name;
  std::vector<std::string> options;  // after "batch -"
  std::string input;                 // the file's bytes
  int status;
  std::string out;
  std::string err;
};

class Batch : public ::testing::TestWithParam<Case> {};

TEST_P(Batch, ReadsTheFileAndGivesItsStatus) {
  const Case& c = GetParam();
  std::vector<std::string> args = {"batch", "-"};
  args.insert(args.end(), c.options.begin(), c.options.end());
  const auto run = runCli(args, c.input);
  EXPECT_EQ(run.status, c.status);
  EXPECT_EQ(run.out, c.out);
  EXPECT_EQ(run.err, c.err);
}

const std::string kLiHeader = "Q,Aj,A0m,dZ,R,K_fixed,Vm_calc,V0m,A0m_rounded,checks,message\n";
const std::string kWarning = "警告！！！: 参数不能为空，请将参数输入完整再点击计算";

INSTANTIATE_TEST_SUITE_P(
    Cases, Batch,
    ::testing::Values(
        Case{"method_column_and_names_copied",
             {},
             "bridge,method,Q,Aj,A0m,Vm,V\n"
             "长江大桥,li-fujun,1500,300,450,,\n"
             "\"Old, stone\",daubuisson,,,,2.5,2\n",
             0,
             "bridge,method,Q,Aj,A0m,Vm,V,dZ,R,K_fixed,Vm_calc,V0m,A0m_rounded,checks,message\n"
             "长江大桥,li-fujun,1500,300,450,,,1.494,1.5,0.9,5,3.333,450,,\n"
             "\"Old, stone\",daubuisson,,,,2.5,2,0.113,,,,,,,\n",
             ""},
        Case{"fixed_method",
             {"--method", "li-fujun"},
             "Q,Aj,A0m\n1500,300,450\r\n100,50,60\n",
             0,
             kLiHeader + "1500,300,450,1.494,1.5,0.9,5,3.333,450,,\n"
                         "100,50,60,0.171,1.2,0.9,2,1.667,60,,\n",
             ""},
        Case{"gbk_with_chinese_names",
             {"--method", "li-fujun"},
             "\xC7\xC5\xC3\xFB,Q,Aj,A0m\n\xB3\xA4\xBD\xAD\xB4\xF3\xC7\xC5,1500,300,450\n"
             "\xBB\xC6\xBA\xD3\xC7\xC5,850,180,260\n",
             0,
             "桥名,Q,Aj,A0m,dZ,R,K_fixed,Vm_calc,V0m,A0m_rounded,checks,message\n"
             "长江大桥,1500,300,450,1.494,1.5,0.9,5,3.333,450,,\n"
             "黄河桥,850,180,260,1.305,1.444,0.9,4.722,3.269,260,,\n",
             ""},
        Case{"utf8_bom",
             {"--method", "li-fujun"},
             "\xEF\xBB\xBFQ,Aj,A0m\n1500,300,450\n",
             0,
             kLiHeader + "1500,300,450,1.494,1.5,0.9,5,3.333,450,,\n",
             ""},
        Case{"absent_column_takes_initial_text",
             {"--method", "daubuisson"},
             "Vm,V\n2.5,2\n",
             0,
             "Vm,V,dZ,checks,message\n2.5,2,0.113,,\n",
             ""},
        Case{
            "empty_cell_warns",
            {"--method", "li-fujun"},
            "Q,Aj,A0m\n1500,,450\n100,50,60\n",
            1,
            kLiHeader + "1500,,450,,,,,,,," + kWarning + "\n100,50,60,0.171,1.2,0.9,2,1.667,60,,\n",
            "orvandel-cli: 1 行窗口会显示提示（首个在第 2 行），见该行的 message\n"},
        Case{"bad_number_names_the_column",
             {"--method", "li-fujun"},
             "Q,Aj,A0m\n1500,300,1e\n100,50,60\n",
             1,
             kLiHeader + "1500,300,1e,,,,,,,,A0m 的值不是数字：“1e”\n"
                         "100,50,60,0.171,1.2,0.9,2,1.667,60,,\n",
             "orvandel-cli: 1 行的值有误（首个在第 2 行），见该行的 message\n"},
        Case{"blanks_only_cell",
             {"--method", "li-fujun"},
             "Q,Aj,A0m\n1500,  ,450\n",
             1,
             kLiHeader + "1500,  ,450,,,,,,,,Aj 的值不是数字：“  ”\n",
             "orvandel-cli: 1 行的值有误（首个在第 2 行），见该行的 message\n"},
        Case{"unknown_method_in_row",
             {},
             "method,Vm,V\ndaubisson,2.5,2\n",
             1,
             "method,Vm,V,dZ,checks,message\ndaubisson,2.5,2,,,未知的计算方法：“daubisson”\n",
             "orvandel-cli: 1 行的值有误（首个在第 2 行），见该行的 message\n"},
        Case{"ragged_row_keeps_rows_before",
             {"--method", "li-fujun"},
             "Q,Aj,A0m\n1500,300,450\n100,50\n100,50,60\n",
             2,
             kLiHeader + "1500,300,450,1.494,1.5,0.9,5,3.333,450,,\n",
             "orvandel-cli: 标准输入：第 3 行有 2 个字段，表头有 3 个\n"},
        Case{"header_without_the_methods_inputs",
             {"--method", "cao-ruizhang"},
             "Q,Aj,A0m\n1,2,3\n",
             2,
             "",
             "orvandel-cli: 标准输入：表头有误：表头缺少 cao-ruizhang 的输入列 Qp\n"},
        Case{"row_method_without_its_inputs",
             {},
             "method,Q,Aj,A0m\nli-fujun,1500,300,450\ndaubuisson,1,2,3\n",
             2,
             "method,Q,Aj,A0m,dZ,R,K_fixed,Vm_calc,V0m,A0m_rounded,checks,message\n"
             "li-fujun,1500,300,450,1.494,1.5,0.9,5,3.333,450,,\n",
             "orvandel-cli: 标准输入：第 3 行：表头缺少 daubuisson 的输入列 Vm\n"},
        Case{"no_method_column",
             {},
             "Q,Aj,A0m\n1,2,3\n",
             2,
             "",
             "orvandel-cli: 标准输入：表头有误：表头没有 method 列，也没有给出 --method\n"},
        Case{"zero_bytes",
             {"--method", "li-fujun"},
             "",
             2,
             "",
             "orvandel-cli: 标准输入：文件没有表头行\n"},
        Case{"blank_lines_only",
             {"--method", "li-fujun"},
             "\n\r\n\n",
             2,
             "",
             "orvandel-cli: 标准输入：文件没有表头行\n"},
        Case{"utf16",
             {"--method", "li-fujun"},
             std::string("\xFF\xFEQ\0,\0", 6),
             2,
             "",
             "orvandel-cli: 标准输入：文件是 UTF-16 编码，无法读取：请另存为 UTF-8 或 GBK 编码的 "
             "CSV\n"},
        Case{"utf16_without_mark",
             {"--method", "li-fujun"},
             std::string("Q\0,\0A\0", 6),
             2,
             "",
             "orvandel-cli: 标准输入：文件是 UTF-16 编码，无法读取：请另存为 UTF-8 或 GBK 编码的 "
             "CSV\n"},
        Case{"nul_byte_after_a_mark",
             {"--method", "li-fujun"},
             std::string("\xEF\xBB\xBFQ,Aj,A0m\n1500,300,450\n15\0\0,300,450\n", 38),
             2,
             kLiHeader + "1500,300,450,1.494,1.5,0.9,5,3.333,450,,\n",
             "orvandel-cli: 标准输入：第 3 行含有 UTF-8 编码中无效的字节\n"},
        Case{"neither_utf8_nor_gbk",
             {"--method", "li-fujun"},
             "Q,Aj,A0m\n\xFF\xFF,1,2\n",
             2,
             "",
             "orvandel-cli: 标准输入：无法识别文件的编码：既不是 UTF-8 也不是 GBK\n"},
        Case{"unterminated_quote",
             {"--method", "li-fujun"},
             "Q,Aj,A0m\n\"1500,300,450\n",
             2,
             kLiHeader,
             "orvandel-cli: 标准输入：第 2 行起的引号没有结束\n"},
        Case{"an_earlier_runs_output_read_again",
             {"--method", "daubuisson"},
             "Vm,V,dZ,checks,message\n2.5,2,0.113,,\n",
             0,
             "Vm,V,dZ,checks,message,dZ,checks,message\n2.5,2,0.113,,,0.113,,\n",
             ""},
        Case{"cr_only_line_ends",
             {"--method", "li-fujun"},
             "Q,Aj,A0m\r1500,300,450\r\r100,50,60",
             0,
             kLiHeader + "1500,300,450,1.494,1.5,0.9,5,3.333,450,,\n"
                         "100,50,60,0.171,1.2,0.9,2,1.667,60,,\n",
             ""},
        Case{"cr_only_line_ends_count_lines",
             {"--method", "li-fujun"},
             "Q,Aj,A0m\r1500,300,450\r\"1\r5\",50\r1,2,3\r",
             2,
             kLiHeader + "1500,300,450,1.494,1.5,0.9,5,3.333,450,,\n",
             "orvandel-cli: 标准输入：第 3 行有 2 个字段，表头有 3 个\n"},
        Case{"cr_inside_quotes_is_no_line_end",
             {"--method", "daubuisson"},
             "\"桥\r名\",Vm,V\nx,2.5,2\n",
             0,
             "\"桥\r名\",Vm,V,dZ,checks,message\nx,2.5,2,0.113,,\n",
             ""},
        Case{"fields_past_the_bound",
             {"--method", "li-fujun"},
             "Q,Aj,A0m\n" + std::string(65536, ',') + "\n",
             2,
             kLiHeader,
             "orvandel-cli: 标准输入：第 2 行的字段多于上限 65536 个\n"},
        Case{"duplicate_column",
             {"--method", "li-fujun"},
             "Q,Aj,A0m,Q\n1,2,3,4\n",
             2,
             "",
             "orvandel-cli: 标准输入：表头有误：表头中的列名重复：Q\n"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(BatchEncoding, AByteInvalidInTheFilesEncodingIsAnErrorAtItsLine) {
  // UTF-8 decided from the first 64 KiB; a GBK byte pair after them.
  std::string input = "name,Q,Aj,A0m\n";
  while (input.size() < 70'000) input += "大桥,1500,300,450\n";
  const std::size_t lines = static_cast<std::size_t>(std::count(input.begin(), input.end(), '\n'));
  input += "\xB3\xA4,1500,300,450\n";
  const auto run = runCli({"batch", "-", "--method", "li-fujun"}, input);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "orvandel-cli: 标准输入：第 " + std::to_string(lines + 1) +
                         " 行含有 UTF-8 编码中无效的字节\n");
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), static_cast<long>(lines));
}

// Records are bounded, so that no line can take the machine's memory.
TEST(BatchBounds, ARecordPastTheBoundIsAnErrorAtItsLine) {
  constexpr std::size_t kBound = std::size_t{64} << 20;
  const std::string start = "Q,Aj,A0m\n1500,300,450\n";
  for (const char* end : {"\n", ""}) {
    SCOPED_TRACE(*end ? "with a line end" : "without one");
    const std::string input = start + std::string(kBound + 1, '1') + end;
    const auto run = runCli({"batch", "-", "--method", "li-fujun"}, input);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, kLiHeader + "1500,300,450,1.494,1.5,0.9,5,3.333,450,,\n");
    EXPECT_EQ(run.err, "orvandel-cli: 标准输入：第 3 行起的记录长于上限 67108864 字节\n");
  }
  // At the bound itself the record is read (and its one field is too few).
  const auto atBound =
      runCli({"batch", "-", "--method", "li-fujun"}, start + std::string(kBound, '1') + "\n");
  EXPECT_EQ(atBound.err, "orvandel-cli: 标准输入：第 3 行有 1 个字段，表头有 3 个\n");
}

TEST(BatchBounds, AHeaderAtTheFieldBoundIsRead) {
  // 65 536 fields: read, then refused for what it lacks, not for its size.
  const auto run =
      runCli({"batch", "-", "--method", "li-fujun"}, "Q,Aj" + std::string(65534, ',') + "\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "orvandel-cli: 标准输入：表头有误：表头缺少 li-fujun 的输入列 A0m\n");
  const auto over =
      runCli({"batch", "-", "--method", "li-fujun"}, "Q,Aj" + std::string(65535, ',') + "\n");
  EXPECT_EQ(over.err, "orvandel-cli: 标准输入：第 1 行的字段多于上限 65536 个\n");
}

TEST(BatchEncoding, ExcelOutputHasAMarkAndCrLf) {
  const auto run =
      runCli({"batch", "-", "--method", "daubuisson", "--excel"}, "桥,Vm,V\n\"a\nb\",2.5,2\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "\xEF\xBB\xBF桥,Vm,V,dZ,checks,message\r\n\"a\nb\",2.5,2,0.113,,\r\n");
}

class BatchFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // Named in Chinese, so that every file name below goes through the
    // conversion to the system's own form.
    dir_ = std::filesystem::temp_directory_path() /
           testing::pathFromUtf8("orvandel-cli-测试-" +
                                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                 "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string path(const char* name) const {
    return testing::utf8Path(dir_ / testing::pathFromUtf8(name));
  }
  static void write(const std::string& file, const std::string& text) {
    std::ofstream(testing::pathFromUtf8(file), std::ios::binary) << text;
  }
  static std::string read(const std::string& file) {
    std::ifstream in(testing::pathFromUtf8(file), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::size_t entries() const {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir_), {}));
  }

  std::filesystem::path dir_;
};

TEST_F(BatchFiles, OutputReplacesTheFileAfterStatusZeroOrOne) {
  write(path("in.csv"), "Q,Aj,A0m\n1500,300,450\n1500,300,300\n");
  write(path("out.csv"), "old");
  const auto run = runCli({"batch", path("in.csv"), "--method", "li-fujun", "-o", path("out.csv")});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(read(path("out.csv")),
            kLiHeader +
                "1500,300,450,1.494,1.5,0.9,5,3.333,450,,\n"
                "1500,300,300,,,,,,,,错误！: 无桥天然断面过流面积必定大于有桥时的过流面积\n");
  EXPECT_EQ(entries(), 2u);  // no temporary file left
}

TEST_F(BatchFiles, OutputIsUntouchedAfterStatusTwo) {
  write(path("in.csv"), "Q,Aj,A0m\n1500,300,450\n1500\n");
  write(path("out.csv"), "old");
  const auto run = runCli({"batch", path("in.csv"), "--method", "li-fujun", "-o", path("out.csv")});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(read(path("out.csv")), "old");
  EXPECT_EQ(entries(), 2u);
}

TEST_F(BatchFiles, OutputIsUntouchedAfterARecordPastTheBound) {
  write(path("in.csv"), "Q,Aj,A0m\n1500,300,450\n" + std::string((64 << 20) + 1, '1'));
  write(path("out.csv"), "old");
  const auto run = runCli({"batch", path("in.csv"), "--method", "li-fujun", "-o", path("out.csv")});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("第 3 行起的记录长于上限 67108864 字节"), std::string::npos) << run.err;
  EXPECT_EQ(read(path("out.csv")), "old");
  EXPECT_EQ(entries(), 2u);
}

TEST_F(BatchFiles, TheInputFileCanBeItsOwnOutput) {
  write(path("in.csv"), "Vm,V\n2.5,2\n");
  const auto run =
      runCli({"batch", path("in.csv"), "--method", "daubuisson", "-o", path("in.csv")});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(read(path("in.csv")), "Vm,V,dZ,checks,message\n2.5,2,0.113,,\n");
}

TEST_F(BatchFiles, UnwritableOutputAndMissingInputAreStatusTwo) {
  write(path("in.csv"), "Vm,V\n2.5,2\n");
  const auto unwritable = runCli(
      {"batch", path("in.csv"), "--method", "daubuisson", "-o", path("no-such-dir/out.csv")});
  EXPECT_EQ(unwritable.status, 2);
  EXPECT_NE(unwritable.err.find("无法写入"), std::string::npos) << unwritable.err;
  const auto missing = runCli({"batch", path("missing.csv"), "--method", "daubuisson"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "orvandel-cli: 无法打开文件 " + path("missing.csv") + "\n");
}

}  // namespace
}  // namespace orvandel::cli
