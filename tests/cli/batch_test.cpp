// SPDX-License-Identifier: MIT
// Batch CSV: the file's encodings, the columns copied through, the row
// messages and every path that ends a run with status 2.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#ifndef _WIN32
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#endif

#include "cli/encoding/text_encoding.h"
#include "tests/cli/cli_run.h"

namespace orvandel::cli {
namespace {

using testing::CliRun;
using testing::runCli;

// Runs the batch command through runCli, on bytes given as standard input or on files in a folder
// made for the test, and compares the status, the output and the error text. A table of cases
// covers the CSV rules; the tests after it cover encodings, size bounds and what -o does to its
// target. Status 0 means the rows went through, 1 that some row carries a message while the others
// are still computed, 2 that the run stopped. After a stop, rows already written stay on standard
// output, but a file named by -o keeps its old contents.
struct Case {
  const char* name;
  std::vector<std::string> options;  // after "batch -"
  std::string input;                 // the file's bytes
  int status;
  std::string out;
  std::string err;
};

class Batch : public ::testing::TestWithParam<Case> {};

// The dash makes the command read c.input as standard input. Output is compared byte for byte, so
// a case also fixes the column order, the line ends and the encoding.
TEST_P(Batch, ReadsTheFileAndGivesItsStatus) {
  const Case& c = GetParam();
  std::vector<std::string> args = {"batch", "-"};
  args.insert(args.end(), c.options.begin(), c.options.end());
  const auto run = runCli(args, c.input);
  EXPECT_EQ(run.status, c.status);
  EXPECT_EQ(run.out, c.out);
  EXPECT_EQ(run.err, c.err);
}

// The header expected when the input columns are just Q, Aj and A0m: these first, then what the
// method adds. For 1500,300,450 the cells agree with R = 450/300 = 1.5, Vm_calc = 1500/300 = 5 and
// V0m = 1500/450 = 3.333.
const std::string kLiHeader = "Q,Aj,A0m,dZ,R,K_fixed,Vm_calc,V0m,A0m_rounded,checks,message\n";
// Stands in the message cell of a row with an empty input; its result cells stay empty and the run
// ends with 1. A cell of blanks only is not empty in this sense: it is reported as not being a
// number.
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
             "bridge,method,Q,Aj,A0m,Vm,V,eta,dZ,R,K_fixed,Vm_calc,V0m,A0m_rounded,derived,checks,"
             "message\n"
             "长江大桥,li-fujun,1500,300,450,,,,1.494,1.5,0.9,5,3.333,450,,,\n"
             "\"Old, stone\",daubuisson,,,,2.5,2,0.05,0.113,,,,,,,,\n",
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
             // GBK in, GBK out.
             "\xC7\xC5\xC3\xFB,Q,Aj,A0m,dZ,R,K_fixed,Vm_calc,V0m,A0m_rounded,checks,message\n"
             "\xB3\xA4\xBD\xAD\xB4\xF3\xC7\xC5,1500,300,450,1.494,1.5,0.9,5,3.333,450,,\n"
             "\xBB\xC6\xBA\xD3\xC7\xC5,850,180,260,1.305,1.444,0.9,4.722,3.269,260,,\n",
             ""},
        Case{"utf8_bom",
             {"--method", "li-fujun"},
             "\xEF\xBB\xBFQ,Aj,A0m\n1500,300,450\n",
             0,
             "\xEF\xBB\xBF" + kLiHeader + "1500,300,450,1.494,1.5,0.9,5,3.333,450,,\n",
             ""},
        Case{"absent_column_takes_initial_text",
             {"--method", "daubuisson"},
             "Vm,V\n2.5,2\n",
             0,
             "Vm,V,eta,dZ,checks,message\n2.5,2,0.05,0.113,,\n",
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
             "method,Vm,V,eta,dZ,checks,message\ndaubisson,2.5,2,,,,未知的计算方法：“daubisson”\n",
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
             "orvandel-cli: 标准输入：表头有误：表头缺少 cao-ruizhang 的输入列 D50\n"},
        Case{"row_method_without_its_inputs",
             {},
             "method,Aj,A0m,Vm,V\nli-fujun,300,450,,\n",
             2,
             "method,Aj,A0m,Vm,V,eta,dZ,checks,message\n",
             "orvandel-cli: 标准输入：第 2 行：表头缺少 li-fujun 的输入列 Q\n"},
        // One bridge: a row's method takes what it lacks from the crossing.
        Case{"row_method_with_derived_inputs",
             {},
             "method,Q,Aj,A0m\nli-fujun,1500,300,450\ndaubuisson,1,2,3\n",
             0,
             "method,Q,Aj,A0m,eta,dZ,R,K_fixed,Vm_calc,V0m,A0m_rounded,derived,checks,message\n"
             "li-fujun,1500,300,450,,1.494,1.5,0.9,5,3.333,450,,,\n"
             "daubuisson,1,2,3,0.05,0.007,,,,,,Vm=0.5;V=0.33333334,,\n",
             ""},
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
        Case{"nul_byte_after_a_mark",
             {"--method", "li-fujun"},
             std::string("\xEF\xBB\xBFQ,Aj,A0m\n1500,300,450\n15\0\0,300,450\n", 38),
             2,
             "\xEF\xBB\xBF" + kLiHeader + "1500,300,450,1.494,1.5,0.9,5,3.333,450,,\n",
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
        Case{"an_edited_output_run_again_replaces_its_results_in_place",
             {"--method", "daubuisson"},
             "Vm,V,eta,dZ,checks,message\n2.5,2,0.05,0.113,,\n3,2,0.05,0.113,,\n",
             0,
             "Vm,V,eta,dZ,checks,message\n2.5,2,0.05,0.113,,\n3,2,0.05,0.25,,\n",
             "orvandel-cli: 输入中已有的结果列在原位置更新：dZ、checks、message\n"},
        Case{"another_methods_result_columns_are_kept",
             {"--method", "daubuisson"},
             "Vm,V,dZ,R,K_fixed\n2.5,2,9,1.5,0.9\n",
             0,
             "Vm,V,dZ,R,K_fixed,eta,checks,message\n2.5,2,0.113,1.5,0.9,0.05,,\n",
             "orvandel-cli: 输入中已有的结果列在原位置更新：dZ\n"},
        Case{"a_repeated_result_column_is_replaced_everywhere",
             {"--method", "daubuisson"},
             "Vm,V,eta,dZ,checks,message,dZ\n2.5,2,0.05,1,,,1\n",
             0,
             "Vm,V,eta,dZ,checks,message,dZ\n2.5,2,0.05,0.113,,,0.113\n",
             "orvandel-cli: 输入中已有的结果列在原位置更新：dZ、checks、message\n"},
        Case{"header_names_matched_after_trimming_spaces",
             {},
             " method , Vm ,V, dZ \ndaubuisson,2.5,2,\n",
             0,
             " method , Vm ,V,dZ,eta,checks,message\ndaubuisson,2.5,2,0.113,0.05,,\n",
             "orvandel-cli: 输入中已有的结果列在原位置更新：dZ\n"},
        Case{"rows_of_empty_cells_pass_through",
             {},
             "method,Vm,V\ndaubuisson,2.5,2\n,,\n,,\ndaubuisson,3,2\n",
             0,
             "method,Vm,V,eta,dZ,checks,message\ndaubuisson,2.5,2,0.05,0.113,,\n,,,,,,\n,,,,,,\n"
             "daubuisson,3,2,0.05,0.25,,\n",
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
             "\"桥\r名\",Vm,V,eta,dZ,checks,message\nx,2.5,2,0.05,0.113,,\n",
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

// Once the encoding is decided it holds to the end of the file: later GBK bytes are an error at
// their line and do not turn the file into GBK.
TEST(BatchEncoding, AByteInvalidInTheFilesEncodingIsAnErrorAtItsLine) {
  // UTF-8 decided by the first row ("桥," is no GBK); a GBK byte pair far
  // further on.
  std::string input = "name,Q,Aj,A0m\n";
  while (input.size() < 70'000) input += "桥,1500,300,450\n";
  // Counts the header too, so the row appended next is line lines + 1.
  const std::size_t lines = static_cast<std::size_t>(std::count(input.begin(), input.end(), '\n'));
  // 0xB3 can only continue a UTF-8 sequence, so it is invalid at the start of a field.
  input += "\xB3\xA4,1500,300,450\n";
  const auto run = runCli({"batch", "-", "--method", "li-fujun"}, input);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "orvandel-cli: 标准输入：第 " + std::to_string(lines + 1) +
                         " 行含有 UTF-8 编码中无效的字节\n");
  // The header and each good row give one output line, and the bad row gives none.
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), static_cast<long>(lines));
}

// The start of the file, checked in one place: each kind refused by name.
TEST(BatchEncoding, FilesOfOtherKindsAreRecognisedByTheirFirstBytes) {
  using namespace std::string_literals;
  // The s suffix keeps the NUL bytes inside the literals, which a conversion from a plain literal
  // would cut off. Some kinds begin alike and still need different reasons: the UTF-32
  // little-endian mark starts with the UTF-16 one, and xlsx and zip share their first four bytes,
  // so recognition has to look beyond the shortest match.
  const struct {
    const char* name;
    std::string bytes;
    std::string reason;
  } cases[] = {
      {"utf16_le", "\xFF\xFEQ\0,\0"s,
       "文件是 UTF-16 编码，无法读取：请另存为 UTF-8 或 GBK 编码的 CSV"},
      {"utf16_be", "\xFE\xFF\0Q\0,"s,
       "文件是 UTF-16 编码，无法读取：请另存为 UTF-8 或 GBK 编码的 CSV"},
      {"utf16_be_without_mark", "\0Q\0,\0A\0j"s,
       "文件是 UTF-16 编码，无法读取：请另存为 UTF-8 或 GBK 编码的 CSV"},
      {"utf32_le", "\xFF\xFE\0\0Q\0\0\0"s,
       "文件是 UTF-32 编码，无法读取：请另存为 UTF-8 或 GBK 编码的 CSV"},
      {"utf32_be", "\0\0\xFE\xFF\0\0\0Q"s,
       "文件是 UTF-32 编码，无法读取：请另存为 UTF-8 或 GBK 编码的 CSV"},
      {"gb18030_mark", "\x84\x31\x95\x33Q,Aj,A0m\n"s,
       "文件是带 BOM 的 GB18030 编码，无法读取：请另存为 UTF-8 或 GBK 编码的 CSV"},
      {"xlsx",
       "PK\x03\x04\x14\0\x06\0\x08\0\0\0!\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\x13\0\0\0[Content_Types].xml"s,
       "这是 Excel 工作簿，请在 Excel 中另存为 CSV（逗号分隔）"},
      {"xls", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0\0\0"s,
       "这是 Excel 工作簿，请在 Excel 中另存为 CSV（逗号分隔）"},
      {"zip", "PK\x03\x04\x14\0\0\0\0\0readme.txt"s, "这是压缩文件（ZIP），不是 CSV 文件"},
      {"pdf", "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n"s, "这是 PDF 文件，不是 CSV 文件"},
      {"png", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s, "这是图片文件，不是 CSV 文件"},
      {"jpeg", "\xFF\xD8\xFF\xE0\0\x10JFIF\0"s, "这是图片文件，不是 CSV 文件"},
      {"exe", "MZ\x90\0\x03\0\0\0\x04\0\0\0\xFF\xFF\0\0"s, "这是可执行程序，不是 CSV 文件"},
      {"elf",
       "\x7F"
       "ELF\x02\x01\x01\0"s,
       "这是可执行程序，不是 CSV 文件"},
      {"nul_bytes", "Q,Aj,A0m\n1\0\0\0\0,2,3\n"s, "文件含有 NUL 字节，不是文本文件：请另存为 CSV"},
      {"webp", "RIFF\x10\0\0\0WEBPVP8 "s, "这是图片文件，不是 CSV 文件"},
  };
  // A file too short for the marks it begins like is read as text.
  EXPECT_EQ(runCli({"batch", "-", "--method", "li-fujun"}, "RIFF").err,
            "orvandel-cli: 标准输入：表头有误：表头缺少 li-fujun 的输入列 Q\n");
  for (const auto& c : cases) {
    const auto run = runCli({"batch", "-", "--method", "li-fujun"}, c.bytes);
    EXPECT_EQ(run.status, 2) << c.name;
    // Refused before anything is written, so not even a header line comes out.
    EXPECT_EQ(run.out, "") << c.name;
    EXPECT_EQ(run.err, "orvandel-cli: 标准输入：" + c.reason + "\n") << c.name;
  }
}

// GBK and UTF-8 are told apart by the first sequence only one of them
// reads, however far into the file; 0x80 is GBK's euro sign.
TEST(BatchEncoding, TheDecidingSequenceMayComeFarIntoTheFile) {
  // Plain ASCII reads the same in both encodings, so these 200,000 bytes leave the choice open
  // until the last row.
  std::string ascii = "bridge,Vm,V\n";
  while (ascii.size() < 200'000) ascii += "a,2.5,2\n";
  const std::string gbkRow = "\xBB\xC6\xBA\xD3\xC7\xC5,2.5,2\n";  // 黄河桥
  const auto gbk = runCli({"batch", "-", "--method", "daubuisson"}, ascii + gbkRow);
  EXPECT_EQ(gbk.status, 0) << gbk.err;
  // The name comes back as the same GBK bytes, with the results added in ASCII.
  EXPECT_TRUE(gbk.out.ends_with("\xBB\xC6\xBA\xD3\xC7\xC5,2.5,2,0.05,0.113,,\n"));
  // The literal is split because a hex escape takes all the hex digits that follow: written
  // together, the 5 would become part of it.
  const auto euro = runCli({"batch", "-", "--method", "daubuisson"}, ascii +
                                                                         "\x80"
                                                                         "5,2.5,2\n");
  EXPECT_EQ(euro.status, 0) << euro.err;
  EXPECT_TRUE(
      euro.out.ends_with("\x80"
                         "5,2.5,2,0.05,0.113,,\n"));
  // The same ASCII start with a UTF-8 ending must be decided the other way.
  const auto utf8 = runCli({"batch", "-", "--method", "daubuisson"}, ascii + "黄河桥,2.5,2\n");
  EXPECT_EQ(utf8.status, 0) << utf8.err;
  EXPECT_TRUE(utf8.out.ends_with("黄河桥,2.5,2,0.05,0.113,,\n"));
  // 0xFF starts no sequence in either encoding, so the file is refused even this late.
  const auto neither = runCli({"batch", "-", "--method", "daubuisson"}, ascii + "\xFF,2.5,2\n");
  EXPECT_EQ(neither.status, 2);
  EXPECT_EQ(neither.err, "orvandel-cli: 标准输入：无法识别文件的编码：既不是 UTF-8 也不是 GBK\n");
}

// The program's own texts in a GBK output are GBK too: a window's message
// in the message column.
TEST(BatchEncoding, TheProgramsOwnTextsAreWrittenInTheInputsEncoding) {
  // C7 C5 is 桥 in GBK and makes the input GBK. Vm equals V, which the method refuses with a window
  // message, so the status is 1.
  const auto run =
      runCli({"batch", "-", "--method", "daubuisson"}, "\xC7\xC5,Vm,V\n\xC7\xC5,2,2\n");
  EXPECT_EQ(run.status, 1);
  // eta is filled in even though the row failed; dZ and checks stay empty before the message.
  std::string expected = "\xC7\xC5,Vm,V,eta,dZ,checks,message\n\xC7\xC5,2,2,0.05,,,";
  // Converting the text here keeps the expected message readable in this UTF-8 source. Its final
  // line break ends the row.
  appendUtf8AsGbk("错误: 有桥墩过流面积减小桥梁下流速肯定会大于桥前流速，请重新输入！\n", expected);
  EXPECT_EQ(run.out, expected);
}

// Records are bounded, so that no line can take the machine's memory.
TEST(BatchBounds, ARecordPastTheBoundIsAnErrorAtItsLine) {
  // 64 × 1,048,576 = 67,108,864, the number in the expected error.
  constexpr std::size_t kBound = std::size_t{64} << 20;
  const std::string start = "Q,Aj,A0m\n1500,300,450\n";
  // The bound must work without a line end too, where only the end of the input would finish the
  // record.
  for (const char* end : {"\n", ""}) {
    SCOPED_TRACE(*end ? "with a line end" : "without one");
    // One byte over the bound, the shortest record to be refused.
    const std::string input = start + std::string(kBound + 1, '1') + end;
    const auto run = runCli({"batch", "-", "--method", "li-fujun"}, input);
    EXPECT_EQ(run.status, 2);
    // The row before the long record is still written.
    EXPECT_EQ(run.out, kLiHeader + "1500,300,450,1.494,1.5,0.9,5,3.333,450,,\n");
    EXPECT_EQ(run.err, "orvandel-cli: 标准输入：第 3 行起的记录长于上限 67108864 字节\n");
  }
  // At the bound itself the record is read (and its one field is too few).
  const auto atBound =
      runCli({"batch", "-", "--method", "li-fujun"}, start + std::string(kBound, '1') + "\n");
  // A complaint about the field count shows that the record passed the size check.
  EXPECT_EQ(atBound.err, "orvandel-cli: 标准输入：第 3 行有 1 个字段，表头有 3 个\n");
}

// The fields are one more than the commas: 1 + 65534 commas give 65536 fields, the most allowed.
TEST(BatchBounds, AHeaderAtTheFieldBoundIsRead) {
  // 65 536 fields: read, then refused for what it lacks, not for its size.
  const auto run =
      runCli({"batch", "-", "--method", "li-fujun"}, "Q,Aj" + std::string(65534, ',') + "\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "orvandel-cli: 标准输入：表头有误：表头缺少 li-fujun 的输入列 A0m\n");
  // One more comma makes 65537 fields, and now the size is what the error names.
  const auto over =
      runCli({"batch", "-", "--method", "li-fujun"}, "Q,Aj" + std::string(65535, ',') + "\n");
  EXPECT_EQ(over.err, "orvandel-cli: 标准输入：第 1 行的字段多于上限 65536 个\n");
}

// The option adds the mark, which the input lacks, and ends records with CR LF. The line break
// inside the quoted field is data and stays a bare LF.
TEST(BatchEncoding, ExcelOutputHasAMarkAndCrLf) {
  const auto run =
      runCli({"batch", "-", "--method", "daubuisson", "--excel"}, "桥,Vm,V\n\"a\nb\",2.5,2\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "\xEF\xBB\xBF桥,Vm,V,eta,dZ,checks,message\r\n\"a\nb\",2.5,2,0.05,0.113,,\r\n");
}

// Gives each test an empty folder of its own and helpers that take UTF-8 paths. The tests count
// the folder's entries to notice a temporary file left behind, so they must account for each file
// they create.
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
    // A run that was cut off may have left a folder of the same name, whose files would upset the
    // entry counts.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  // Runs after a failed assertion as well, so the folder goes either way.
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // UTF-8 is the form used for the command's arguments and in the expected messages; write and
  // read convert it back to a filesystem path.
  std::string path(const char* name) const {
    return testing::utf8Path(dir_ / testing::pathFromUtf8(name));
  }
  // Binary mode keeps line ends as given, where Windows would turn LF into CR LF. The stream is a
  // temporary, so the file is closed before the command opens it. The folder must already exist.
  static void write(const std::string& file, const std::string& text) {
    std::ofstream(testing::pathFromUtf8(file), std::ios::binary) << text;
  }
  // A file that cannot be opened reads as an empty string, so a missing output shows up as a
  // failed comparison.
  static std::string read(const std::string& file) {
    std::ifstream in(testing::pathFromUtf8(file), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Counts files, links and folders directly in dir_, without looking inside the folders.
  std::size_t entries() const {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir_), {}));
  }

  std::filesystem::path dir_;
};

TEST_F(BatchFiles, OutputReplacesTheFileAfterStatusZeroOrOne) {
  // In the second row A0m equals Aj, which the method refuses, so the run ends with 1 rather than
  // 0.
  write(path("in.csv"), "Q,Aj,A0m\n1500,300,450\n1500,300,300\n");
  write(path("out.csv"), "old");
  const auto run = runCli({"batch", path("in.csv"), "--method", "li-fujun", "-o", path("out.csv")});
  EXPECT_EQ(run.status, 1);
  // With -o the results go to the file alone.
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(read(path("out.csv")),
            kLiHeader +
                "1500,300,450,1.494,1.5,0.9,5,3.333,450,,\n"
                "1500,300,300,,,,,,,,错误！: 无桥天然断面过流面积必定大于有桥时的过流面积\n");
  EXPECT_EQ(entries(), 2u);  // no temporary file left
}

// The second data row has one field instead of three and stops the run after a good row. That
// row's result must not reach the file, so the output has to be kept apart until the run is known
// to have succeeded.
TEST_F(BatchFiles, OutputIsUntouchedAfterStatusTwo) {
  write(path("in.csv"), "Q,Aj,A0m\n1500,300,450\n1500\n");
  write(path("out.csv"), "old");
  const auto run = runCli({"batch", path("in.csv"), "--method", "li-fujun", "-o", path("out.csv")});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(read(path("out.csv")), "old");
  // The input and the old output: the unfinished result is gone as well.
  EXPECT_EQ(entries(), 2u);
}

TEST_F(BatchFiles, OutputIsUntouchedAfterARecordPastTheBound) {
  // The oversized last record has no line end. The shift fits an int: 67,108,864 + 1.
  write(path("in.csv"), "Q,Aj,A0m\n1500,300,450\n" + std::string((64 << 20) + 1, '1'));
  write(path("out.csv"), "old");
  const auto run = runCli({"batch", path("in.csv"), "--method", "li-fujun", "-o", path("out.csv")});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("第 3 行起的记录长于上限 67108864 字节"), std::string::npos) << run.err;
  EXPECT_EQ(read(path("out.csv")), "old");
  EXPECT_EQ(entries(), 2u);
}

// Works only if the input is read to its end before the file is replaced; opening the output for
// writing first would empty the input.
TEST_F(BatchFiles, TheInputFileCanBeItsOwnOutput) {
  write(path("in.csv"), "Vm,V\n2.5,2\n");
  const auto run =
      runCli({"batch", path("in.csv"), "--method", "daubuisson", "-o", path("in.csv")});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(read(path("in.csv")), "Vm,V,eta,dZ,checks,message\n2.5,2,0.05,0.113,,\n");
}

TEST_F(BatchFiles, UnwritableOutputAndMissingInputAreStatusTwo) {
  write(path("in.csv"), "Vm,V\n2.5,2\n");
  // The folder in the path does not exist, and the command is expected to fail rather than create
  // it.
  const auto unwritable = runCli(
      {"batch", path("in.csv"), "--method", "daubuisson", "-o", path("no-such-dir/out.csv")});
  EXPECT_EQ(unwritable.status, 2);
  EXPECT_NE(unwritable.err.find("无法写入"), std::string::npos) << unwritable.err;
  // A missing file and a folder both end with 2, but each message must give its own cause.
  const auto missing = runCli({"batch", path("missing.csv"), "--method", "daubuisson"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err,
            "orvandel-cli: 无法打开文件 " + path("missing.csv") + "：文件或文件夹不存在\n");
  const auto folder = runCli({"batch", testing::utf8Path(dir_), "--method", "daubuisson"});
  EXPECT_EQ(folder.status, 2);
  EXPECT_EQ(folder.err,
            "orvandel-cli: 无法打开文件 " + testing::utf8Path(dir_) + "：这是一个文件夹\n");
}

// The round trip of a file as Excel on Chinese Windows writes it: GBK, ASCII
// for more than the first 64 KiB, rows of empty cells, and the output
// edited and computed again.
TEST_F(BatchFiles, AnExcelFileRoundTrips) {
  // The input ends its lines with CR LF, while the output expected below uses LF, since --excel is
  // not given.
  std::string input = "bridge,Vm,V\r\n";
  while (input.size() < 70'000) input += "a,2.5,2\r\n";
  // The rows of empty cells must pass through without a message. The last row holds the first
  // bytes that are not ASCII, so it alone decides for GBK.
  input += ",,\r\n,,\r\n\xBB\xC6\xBA\xD3\xC7\xC5,3,2\r\n";  // 黄河桥
  write(path("in.csv"), input);
  const auto first =
      runCli({"batch", path("in.csv"), "--method", "daubuisson", "-o", path("out.csv")});
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.err, "");
  const std::string out = read(path("out.csv"));
  EXPECT_TRUE(out.starts_with("bridge,Vm,V,eta,dZ,checks,message\na,2.5,2,0.05,0.113,,\n"));
  // Three empty cells plus four added ones make seven, hence six commas.
  EXPECT_TRUE(out.ends_with(",,,,,,\n,,,,,,\n\xBB\xC6\xBA\xD3\xC7\xC5,3,2,0.05,0.25,,\n"))
      << out.substr(out.size() - 80);

  // Vm of the first row edited, then the output computed again in place;
  // η, recorded as the value used, is read back as an input.
  std::string edited = out;
  // 18 is the length of the text searched for, and find stops at the first row. Only Vm changes:
  // the old dZ, 0.113, stays in place to show that the next run replaces it.
  edited.replace(edited.find("a,2.5,2,0.05,0.113"), 18, "a,3,2,0.05,0.113");
  write(path("out.csv"), edited);
  const auto second =
      runCli({"batch", path("out.csv"), "--method", "daubuisson", "-o", path("out.csv")});
  EXPECT_EQ(second.status, 0);
  // eta is missing from this list because it is an input of the method; only result columns are
  // reported as updated.
  EXPECT_EQ(second.err, "orvandel-cli: 输入中已有的结果列在原位置更新：dZ、checks、message\n");
  const std::string again = read(path("out.csv"));
  // The edited row now has 0.05 × (3² − 2²) = 0.25, and the row after it keeps 0.113. No column is
  // added a second time.
  EXPECT_TRUE(again.starts_with(
      "bridge,Vm,V,eta,dZ,checks,message\na,3,2,0.05,0.25,,\na,2.5,2,0.05,0.113,,\n"));
  EXPECT_TRUE(again.ends_with(",,,,,,\n,,,,,,\n\xBB\xC6\xBA\xD3\xC7\xC5,3,2,0.05,0.25,,\n"));
}

// The dash must not be taken for a file name: the input stays the only entry in the folder.
TEST_F(BatchFiles, DashIsStandardOutput) {
  write(path("in.csv"), "Vm,V\n2.5,2\n");
  const auto run = runCli({"batch", path("in.csv"), "--method", "daubuisson", "-o", "-"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "Vm,V,eta,dZ,checks,message\n2.5,2,0.05,0.113,,\n");
  EXPECT_EQ(entries(), 1u);
}

#ifndef _WIN32
// What -o finds at its path: a file, a link, or something that is not a
// file at all, which is refused before anything is made.
class OutputTargets : public BatchFiles {
 protected:
  // Rewrites in.csv on each call, so a test that compares entry counts must have created that file
  // beforehand.
  CliRun batchTo(const std::string& output) {
    write(path("in.csv"), "Vm,V\n2.5,2\n");
    return runCli({"batch", path("in.csv"), "--method", "daubuisson", "-o", output});
  }
  // The result of the one row in batchTo: 0.05 × (2.5² − 2²) = 0.1125, written as 0.113.
  static constexpr std::string_view kResult = "Vm,V,eta,dZ,checks,message\n2.5,2,0.05,0.113,,\n";
};

TEST_F(OutputTargets, ALinkIsFollowedAndTheFileItPointsToReplaced) {
  std::filesystem::create_directories(dir_ / "real");
  write(path("real/out.csv"), "old");
  // The link's target is relative, so it has to be resolved from the link's own folder and not
  // from the current directory.
  std::filesystem::create_symlink("real/out.csv", dir_ / "link.csv");
  const auto run = batchTo(path("link.csv"));
  EXPECT_EQ(run.status, 0) << run.err;
  // Putting the new file at the link's own path would have turned the link into a regular file and
  // left the real one old.
  EXPECT_TRUE(std::filesystem::is_symlink(dir_ / "link.csv"));
  EXPECT_EQ(read(path("real/out.csv")), kResult);
  // The temporary file was made beside the target, and is gone.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_ / "real"), {}), 1);
  // A link to a file not yet there makes that file.
  std::filesystem::create_symlink("real/new.csv", dir_ / "dangling.csv");
  // The target does not exist yet, so the link must be resolved without relying on an existing
  // file.
  EXPECT_EQ(batchTo(path("dangling.csv")).status, 0);
  EXPECT_EQ(read(path("real/new.csv")), kResult);
}

TEST_F(OutputTargets, WhatIsNotARegularFileIsRefusedAndUntouched) {
  // Opening a FIFO for writing waits until someone reads it, and nobody does here, so the refusal
  // has to come from examining the path.
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0644), 0);
  // The check must look at what the link leads to: a link to a device is refused like the device
  // itself.
  std::filesystem::create_symlink("/dev/null", dir_ / "null-link");
  std::filesystem::create_directories(dir_ / "folder");
  struct Target {
    std::string path, cause;
  };
  std::vector<Target> targets = {
      {path("null-link"), "不是普通文件，而是设备"},
      {path("folder"), "这是一个文件夹"},
  };
  // WebAssembly under Node.js sees a FIFO or a device node of its own
  // making as a file: the check is the native programs'.
#ifndef __EMSCRIPTEN__
  targets.push_back({path("fifo"), "不是普通文件，而是命名管道（FIFO）"});
#endif
  // A socket, where the system makes one in a folder (WebAssembly does not).
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = path("socket");
  // sun_path is a fixed array; the strict comparison leaves room for the final NUL, which the copy
  // below includes.
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
  // bind is what creates the socket's entry in the folder. Where it fails, the case is left out
  // instead of failing the test.
  if (sock >= 0 && ::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
    targets.push_back({socketPath, "不是普通文件，而是套接字"});
  }
  // A device node of the test's own, where the test may make one.
#ifndef __EMSCRIPTEN__
  if (::geteuid() == 0 && ::mknod(path("device").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
    // Added only when running as root and the node could be made; other users go without this
    // case.
    targets.push_back({path("device"), "不是普通文件，而是设备"});
  }
#endif
  // Created before the loop so that batchTo overwrites it and does not add an entry between the
  // two counts.
  write(path("in.csv"), "");
  // A program run as root could replace the device node itself, so its identity is recorded here
  // and compared after the loop.
  struct stat nullBefore {};
  ASSERT_EQ(::stat("/dev/null", &nullBefore), 0);
  for (const Target& target : targets) {
    const std::size_t before = entries();
    const auto run = batchTo(target.path);
    EXPECT_EQ(run.status, 2) << target.path;
    // The message names the path as it was given, even for a link.
    EXPECT_EQ(run.err, "orvandel-cli: 无法写入 " + target.path + "：" + target.cause + "\n");
    // An equal count shows that neither a temporary file nor an output was left behind.
    EXPECT_EQ(entries(), before) << target.path;
  }
  // Kept open until the loop is over, so the socket stays bound during the runs.
  if (sock >= 0) ::close(sock);
  struct stat nullAfter {};
  ASSERT_EQ(::stat("/dev/null", &nullAfter), 0);
  EXPECT_TRUE(S_ISCHR(nullAfter.st_mode));
  // The same device number as before: the node is still the original device.
  EXPECT_EQ(nullAfter.st_rdev, nullBefore.st_rdev);
#ifndef __EMSCRIPTEN__
  EXPECT_TRUE(std::filesystem::is_fifo(dir_ / "fifo"));
#endif
  // The link must also survive, not be replaced by a result file.
  EXPECT_TRUE(std::filesystem::is_symlink(dir_ / "null-link"));
}

TEST_F(OutputTargets, AReplacedFileKeepsItsModeAndAReadOnlyOneIsRefused) {
  write(path("private.csv"), "old");
  // A replacement file starts with a mode of its own, so the old 0600 has to be carried over, or a
  // private file would become readable by others.
  ASSERT_EQ(::chmod(path("private.csv").c_str(), 0600), 0);
  EXPECT_EQ(batchTo(path("private.csv")).status, 0);
  struct stat st {};
  ASSERT_EQ(::stat(path("private.csv").c_str(), &st), 0);
  // The mask drops the file type bits, leaving the permission and special bits.
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(read(path("private.csv")), kResult);

  // Refused for every user, root included, who could write it anyway.
  write(path("read-only.csv"), "old");
  ASSERT_EQ(::chmod(path("read-only.csv").c_str(), 0444), 0);
  const auto run = batchTo(path("read-only.csv"));
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "orvandel-cli: 无法写入 " + path("read-only.csv") + "：文件是只读的\n");
  // The refusal must leave the contents alone.
  EXPECT_EQ(read(path("read-only.csv")), "old");

  // A new file: 0666 less the umask (which WebAssembly's libc does not know).
#ifndef __EMSCRIPTEN__
  const mode_t mask = ::umask(027);
  // The umask belongs to the whole process, so it is set just for this run and restored right
  // after it.
  EXPECT_EQ(batchTo(path("new.csv")).status, 0);
  ::umask(mask);
  ASSERT_EQ(::stat(path("new.csv").c_str(), &st), 0);
  // 0666 without the bits of 027 is 0640.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
#endif
  // Written again: a file this program made is never read-only to it.
  EXPECT_EQ(batchTo(path("again.csv")).status, 0);
  EXPECT_EQ(batchTo(path("again.csv")).status, 0);
}
#endif

}  // namespace
}  // namespace orvandel::cli
