// SPDX-License-Identifier: MIT
#include "cli/help_text.h"

#include "cli/methods.h"
#include "cli/range_checks.h"
#include "core/version.h"

namespace orvandel::cli {

namespace {

void appendMethod(std::string& out, const MethodDefinition& m) {
  out += "  " + std::string(m.name) + "  " + std::string(m.title) + "\n";
  for (const InputDefinition& in : m.inputs) {
    out += "      --" + std::string(in.option) + "  " + std::string(in.symbol) + " " +
           std::string(in.name);
    if (!in.unit.empty()) out += "（" + std::string(in.unit) + "）";
    if (const auto initial = initialText(m, in)) out += "，不给出时取 " + std::string(*initial);
    out += "\n";
  }
}

}  // namespace

std::string methodHelpText(const MethodDefinition& m) {
  std::string out =
      "用法：\n  orvandel-cli " + std::string(m.name) +
      " --NAME VALUE… [--format text|csv|json] [--excel] [--vary NAME=FROM:TO:STEPS]\n"
      "\n输入选项：\n";
  appendMethod(out, m);
  out += "\n输出列：";
  for (const OutputDefinition& o : m.outputs) out += std::string(o.column) + "、";
  out += "checks、message\n\n范围检查（只警告，不影响计算）：\n";
  for (const RangeCheck& check : rangeChecksOf(m.id)) {
    out += "  " + std::string(check.code) + "  " + std::string(check.text) + "\n";
  }
  out += "\n其余选项见 orvandel-cli --help。\n";
  return out;
}

std::string helpText() {
  std::string out =
      "用法：\n"
      "  orvandel-cli METHOD --NAME VALUE… [--format text|csv|json] [--excel]\n"
      "               [--vary NAME=FROM:TO:STEPS]\n"
      "  orvandel-cli all --NAME VALUE… [--format text|csv|json] [--vary …]\n"
      "  orvandel-cli batch FILE|- [--method METHOD|all] [-o OUT.csv] [--excel] [--vary …]\n"
      "  orvandel-cli sheet METHOD --NAME VALUE… -o FILE.html\n"
      "  orvandel-cli METHOD --help\n"
      "  orvandel-cli --help | --version\n"
      "\n"
      "按四种公式计算桥前最大壅水高度 ΔZ，与各计算窗口的结果逐字相同。\n"
      "\n"
      "计算方法（METHOD）与输入选项：\n";
  for (const MethodDefinition& m : allMethods()) appendMethod(out, m);
  out +=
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
      "  --excel                     CSV 输出带 BOM、CRLF 换行，便于 Excel 打开\n"
      "  --                          选项到此为止\n"
      "  --help                      显示本帮助；METHOD --help 只显示该方法的部分\n"
      "  --version                   显示版本\n"
      "\n"
      "输出列：dZ（各方法）；hydraulics 另有 passes（试算次数）、dZ_root（方程收敛解）；\n"
      "cao-ruizhang 另有 K、Kp、Vm_calc、V0m、A0m_rounded；li-fujun 另有 R、K_fixed、\n"
      "Vm_calc、V0m、A0m_rounded；然后是 checks 和 message。\n"
      "\n"
      "批量文件：编码由第一个只有 UTF-8 或 GBK 之一能读的字节序列决定，输出与输入\n"
      "同编码、同 BOM；已有的结果列在原位置更新；全空的行原样写回。\n"
      "\n"
      "范围检查（只警告，不影响计算）：\n";
  for (const RangeCheck& check : allRangeChecks()) {
    out += "  " + std::string(check.code) + "  " + std::string(check.text) + "\n";
  }
  out +=
      "\n"
      "退出状态：0 计算完成（含警告）；1 窗口会显示提示框（批量：有一行如此，\n"
      "或有一行的值不是数字）；2 值不是数字（单次计算）、用法错误、文件无法读取\n"
      "或格式错误、输出无法写入。\n";
  return out;
}

std::string versionText() { return "orvandel-cli " + std::string(kVersion) + "\n"; }

}  // namespace orvandel::cli
