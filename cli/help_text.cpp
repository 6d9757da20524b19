// SPDX-License-Identifier: MIT
#include "cli/help_text.h"

#include "cli/derived_inputs.h"
#include "cli/methods.h"
#include "cli/range_checks.h"
#include "cli/report_fields.h"
#include "core/version.h"

namespace orvandel::cli {

namespace {

// Builds the help and version texts as strings and leaves the writing to the caller. Options,
// formulas, report fields and range checks come from the program's tables, so a new table entry
// appears by itself, while the prose between them is literal and has to be kept in step by hand.
// appendMethod and kTwoValues serve both the full help and the help of one method, which keeps the
// two alike.
void appendMethod(std::string& out, const MethodDefinition& m) {
  out += "  " + std::string(m.name) + "  " + std::string(m.title) + "\n";
  for (const InputDefinition& in : m.inputs) {
    out += "      --" + std::string(in.option) + "  " + std::string(in.symbol) + " " +
           std::string(in.name);
    if (!in.unit.empty()) out += "（" + std::string(in.unit) + "）";
    // initialText gives nothing for a box that starts empty, so the default is mentioned only
    // where there is one.
    if (const auto initial = initialText(m, in)) out += "，不给出时取 " + std::string(*initial);
    // An input may have several derivations; each adds its formula to the same line, and an input
    // with none adds nothing.
    for (const Derivation& d : derivationsOf(m, in.option)) {
      out += "，或 " + std::string(d.formula);
    }
    out += "\n";
  }
}

// Ends with a line break and starts without one, so whoever inserts it supplies the blank line
// before. The default it states is the Adopt::Root that runOneCase starts from, and the two must
// change together.
constexpr std::string_view kTwoValues =
    "实用水力学公式的两个值：窗口试算值（dZ）是窗口的试算循环给出的值，通常只是以 ΔZ = 0.005\n"
    "代入右端算一次；方程收敛解（dZ_root）是使方程两边相等的 ΔZ。默认采用方程收敛解\n"
    "（dZ_adopted，adopted = root），--adopt window 采用窗口试算值；没有收敛解时采用窗口试算值\n"
    "并警告 no-root。\n";

}  // namespace

std::string methodHelpText(const MethodDefinition& m) {
  std::string out =
      "用法：\n  orvandel-cli " + std::string(m.name) +
      " --NAME VALUE… [--format text|csv|json] [--excel] [--vary NAME=FROM:TO:STEPS]\n"
      "\n输入选项（缺少的输入可由桥位的量推算，给出的输入优先）：\n";
  appendMethod(out, m);
  // The full help prints this passage unconditionally; here it would mislead for a method with a
  // single value.
  if (hasTwoValues(m)) out += "\n" + std::string(kTwoValues);
  out += "\n输出列：";
  // Every column is followed by the separator because checks and message come after them: a lone
  // dZ gives "dZ、checks、message", and a method without outputs would still read correctly.
  for (const OutputDefinition& o : m.outputs) out += std::string(o.column) + "、";
  out += "checks、message\n\n范围检查（只警告，不影响计算）：\n";
  for (const RangeCheck& check : rangeChecksOf(m)) {
    out += "  " + std::string(check.code) + "  " + std::string(check.text) + "\n";
  }
  out += "\n其余选项见 orvandel-cli --help。\n";
  return out;
}

// Alternates fixed passages with loops over the tables, in the order the reader sees them. The
// position of each loop matters, since the literal before it ends with the heading for its lines.
std::string helpText() {
  std::string out =
      "用法：\n"
      "  orvandel-cli METHOD --NAME VALUE… [--format text|csv|json] [--excel]\n"
      "               [--vary NAME=FROM:TO:STEPS] [--chart OUT.svg] [--adopt root|window]\n"
      "  orvandel-cli all --NAME VALUE… [--format text|csv|json] [--vary …] [--chart OUT.svg]\n"
      "  orvandel-cli batch FILE|- [--method METHOD|all] [-o OUT.csv] [--excel] [--vary …]\n"
      "               [--sheet OUT.html] [--adopt root|window]\n"
      "  orvandel-cli sheet METHOD|all --NAME VALUE… [--vary …] [--chart OUT.svg]\n"
      "               [--project 工程名称 …] -o FILE.html\n"
      "  orvandel-cli METHOD --help\n"
      "  orvandel-cli --help | --version\n"
      "\n"
      "按四种公式计算桥前最大壅水高度 ΔZ，与各计算窗口的结果逐字相同。\n"
      "\n"
      "计算方法（METHOD）与输入选项：\n";
  for (const MethodDefinition& m : allMethods()) appendMethod(out, m);
  out +=
      "\n"
      "一座桥，四种公式：给出桥位的量（Q、A0m、Aj、B、h、∑b、D50、η、α、ξ），各方法取其所需；\n"
      "缺少的输入由给出的量推算，给出的输入总是优先：\n";
  // A second pass over the methods: appendMethod shows a formula beside its input, while this
  // section gathers them as "method：input = formula".
  for (const MethodDefinition& m : allMethods()) {
    for (const Derivation& d : m.derivations) {
      out += "  " + std::string(m.name) + "：" + std::string(d.input) + " = " +
             std::string(d.formula) + "\n";
    }
  }
  // Adjacent literals are joined before + is applied, so the std::string in the middle is what
  // makes the sum possible; two literals cannot be added. The limits named here, such as 100000
  // steps and 1000 rows, are plain text and do not follow a change in the code that applies them.
  out +=
      "  （实用水力学公式的 V 先取 Q / A0m，没有 A0m 时取 Q / (B·h)。）\n"
      "\n" +
      std::string(kTwoValues) +
      "\n"
      "选项：\n"
      "  --NAME VALUE, --NAME=VALUE  输入值；选项名区分大小写，不可缩写；\n"
      "                              选项后的一个词总是它的值，即使以 - 开头。\n"
      "                              给出空值（\"\"）等于清空输入框。\n"
      "  --format text|csv|json      输出格式，默认 text\n"
      "  --vary NAME=FROM:TO:STEPS   把输入 NAME 从 FROM 到 TO 等分为 STEPS 段（1～100000），\n"
      "                              计算 STEPS+1 行\n"
      "  --method METHOD|all         batch：每行都用此方法；all 为各方法并列\n"
      "                              （不给出时按 method 列）\n"
      "  -o FILE                     batch：写入 FILE（成功后才替换；只写普通文件，\n"
      "                              符号链接写到它指向的文件；- 为标准输出）；\n"
      "                              sheet：计算书 HTML\n"
      "  --adopt root|window         实用水力学公式采用的值，默认 root（方程收敛解）\n"
      "  --chart OUT.svg             与 --vary 同用：ΔZ 随该输入变化的图（SVG）\n"
      "  --sheet OUT.html            batch：另写一份计算书（最多 1000 行）\n"
      "  --excel                     CSV 输出带 BOM、CRLF 换行，便于 Excel 打开\n"
      "  --                          选项到此为止\n"
      "  --help                      显示本帮助；METHOD --help 只显示该方法的部分\n"
      "  --version                   显示版本\n"
      "\n"
      "计算书（sheet，batch --sheet）的项目栏：选项，或批量文件中以选项名或中文名为名的列；\n"
      "不给出时留空白线：\n";
  for (const ReportField& field : allReportFields()) {
    out += "  --" + std::string(field.option) + "  " + std::string(field.name) + "\n";
  }
  // These output columns are written out by hand, unlike those in methodHelpText, which come from
  // m.outputs. A new column has to be added here as well.
  out +=
      "  --source-NAME TEXT  输入 NAME 的来源（勘测、设计文件、假定…），列名 source-NAME 或 "
      "NAME来源\n"
      "计算书的 --vary 最多 999 段。\n"
      "\n"
      "输出列：dZ（各方法，窗口显示的值）；hydraulics 另有 "
      "passes（试算次数）、dZ_root（方程收敛解）、\n"
      "dZ_adopted（采用值）、adopted（root 或 window）；cao-ruizhang 另有 K、Kp、Vm_calc、V0m、\n"
      "A0m_rounded；li-fujun 另有 R、K_fixed、Vm_calc、V0m、A0m_rounded；有推算输入时 derived；\n"
      "然后是 checks 和 message。all 另有 dZ_min、dZ_max、dZ_spread（各方法采用值）、\n"
      "dZ_min_method、dZ_max_method 和 dZ_flagged（有检查警告的方法）。\n"
      "\n"
      "批量文件：编码由第一个只有 UTF-8 或 GBK 之一能读的字节序列决定，输出与输入\n"
      "同编码、同 BOM；已有的结果列在原位置更新；全空的行原样写回。\n"
      "\n"
      "范围检查（只警告，不影响计算）：\n";
  // Lists the checks of all methods together; methodHelpText asks rangeChecksOf for those of its
  // own method.
  for (const RangeCheck& check : allRangeChecks()) {
    out += "  " + std::string(check.code) + "  " + std::string(check.text) + "\n";
  }
  out += "这些范围是本程序自定的经验范围，仅作提示（见 README）。\n";
  // A value that is not a number fails a single case, but in a sweep runOneCase only marks the row
  // and goes on, hence the distinction made in this text.
  out +=
      "\n"
      "退出状态：0 计算完成（含警告）；1 窗口会显示提示框（批量：有一行如此，\n"
      "或有一行的值不是数字）；2 值不是数字（单次计算）、用法错误、文件无法读取\n"
      "或格式错误、输出无法写入。\n";
  return out;
}

std::string versionText() { return "orvandel-cli " + std::string(kVersion) + "\n"; }

}  // namespace orvandel::cli
