// SPDX-License-Identifier: MIT
#include "cli/calculation_sheet.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>

#include "cli/command_line.h"
#include "cli/error_causes.h"
#include "cli/platform_files.h"
#include "cli/range_checks.h"
#include "cli/row_plan.h"
#include "cli/sheet_intermediates.h"
#include "core/version.h"
#include "core/format_number.h"
#include "core/parse_number.h"
#include "ui/model/window_definition.h"

namespace orvandel::cli {

namespace {

std::string escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string base64(std::span<const unsigned char> bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const unsigned a = bytes[i];
    const unsigned b = i + 1 < bytes.size() ? bytes[i + 1] : 0;
    const unsigned c = i + 2 < bytes.size() ? bytes[i + 2] : 0;
    out += kDigits[a >> 2];
    out += kDigits[((a & 3) << 4) | (b >> 4)];
    out += i + 1 < bytes.size() ? kDigits[((b & 15) << 2) | (c >> 6)] : '=';
    out += i + 2 < bytes.size() ? kDigits[c & 63] : '=';
  }
  return out;
}

std::string twoDigits(unsigned n) {
  return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

std::string_view formulaText(MethodId id) {
  switch (id) {
    case MethodId::Hydraulics: return "ΔZ = (α·V² / 2g) · [ (B / (ξ·∑b))² − (h / (h + ΔZ))² ]";
    case MethodId::Daubuisson: return "ΔZ = η · (Vm² − V²)";
    case MethodId::CaoRuizhang:
      return "Kp = 1 / (0.1·D50^(−0.25) + 1)；Vm = Qp·Kp / Aj；V0m = Qp·Kp / A0m；"
             "K = 2 / √(Vm / V0m − 1)；ΔZ = K / 2g · (Vm² − V0m²)";
    case MethodId::LiFujun:
      return "Vm = Q / Aj；V0m = Q / A0m；R = Vm / V0m；"
             "ΔZ = 1.82 / √(R − 1) · (K·Vm² − V0m²) / 2g，K = 0.9";
  }
  return {};
}

// The picture as the window shows it: stretched to its picture box's inner
// area, inside the box's double 3-D frame of 4 px each side.
std::string formulaPicture(const MethodDefinition& m) {
  const ControlDefinition* box = findControl(windowDefinition(m.window), "图片框1");
  if (box == nullptr || box->picture == nullptr) return {};
  constexpr int kFrame = 4;
  return "<img class=\"formula\" alt=\"" + escaped(formulaText(m.id)) + "\" width=\"" +
         std::to_string(box->width - 2 * kFrame) + "\" height=\"" +
         std::to_string(box->height - 2 * kFrame) + "\" src=\"data:image/jpeg;base64," +
         base64(box->picture->encoded) + "\">";
}

constexpr std::string_view kStyle = R"(
@page { size: A4; margin: 14mm 16mm; }
* { box-sizing: border-box; }
body { font-family: "Noto Serif CJK SC", "Noto Sans CJK SC", "AR PL UMing CN", serif;
       font-size: 10pt; line-height: 1.3; color: #000; background: #fff; margin: 0 auto; max-width: 178mm; }
h1 { font-size: 18pt; text-align: center; margin: 0 0 4pt; letter-spacing: 2pt; }
h2 { font-size: 12pt; margin: 8pt 0 3pt; border-bottom: 0.6pt solid #000; break-after: avoid; }
p.meta { text-align: center; margin: 0 0 8pt; }
p.formula { text-align: center; margin: 6pt 0; }
p.formula-text { text-align: center; font-style: italic; margin: 2pt 0 6pt; }
img.formula { border: 1px solid #888; }
table { border-collapse: collapse; width: 100%; page-break-inside: avoid; }
th, td { border: 0.6pt solid #000; padding: 0.5pt 5pt; line-height: 1.2; text-align: left; vertical-align: top; }
th { background: #eee; }
td.value { text-align: right; font-family: "DejaVu Sans Mono", monospace; white-space: nowrap; }
p.note { margin: 4pt 0; }
ul.checks { margin: 2pt 0; }
@media print { th { background: #eee; -webkit-print-color-adjust: exact; print-color-adjust: exact; } }
)";

}  // namespace

std::string sheetDate() {
  using namespace std::chrono;
  sys_seconds now = time_point_cast<seconds>(system_clock::now());
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
    long long seconds = 0;
    const std::string_view text(epoch);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (ec == std::errc() && end == text.data() + text.size())
      now = sys_seconds(std::chrono::seconds(seconds));
  }
  const year_month_day day{floor<days>(now)};
  return std::to_string(static_cast<int>(day.year())) + "-" +
         twoDigits(static_cast<unsigned>(day.month())) + "-" +
         twoDigits(static_cast<unsigned>(day.day()));
}

std::string calculationSheetHtml(const SheetCase& sheet) {
  const MethodDefinition& m = *sheet.method;
  const CaseOutcome& outcome = sheet.outcome;
  std::vector<single> singles;
  std::string html;
  const std::string title = std::string(m.title) + "计算书";
  html += "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
          escaped(title) + "</title>\n<style>" + std::string(kStyle) +
          "</style>\n</head>\n<body>\n";
  html += "<h1>" + escaped(title) + "</h1>\n";
  html += "<p class=\"meta\">计算方法：" + escaped(m.name) + "　日期：" + escaped(sheet.date) +
          "　程序：orvandel-cli " + std::string(kVersion) + "</p>\n";

  html += "<h2>一、计算公式</h2>\n<p class=\"formula\">" + formulaPicture(m) + "</p>\n";
  html += "<p class=\"formula-text\">" + escaped(formulaText(m.id)) + "</p>\n";

  html +=
      "<h2>二、输入参数</h2>\n<table>\n<tr><th>符号</th><th>名称</th><th>单位</th>"
      "<th>输入</th><th>计算用值</th></tr>\n";
  for (std::size_t k = 0; k < m.inputs.size(); ++k) {
    const InputDefinition& in = m.inputs[k];
    const std::string text(sheet.values[k] ? *sheet.values[k] : initialText(m, in).value_or(""));
    const single value = toSingle(parseNumber(text));
    singles.push_back(value);
    html += "<tr><td>" + escaped(in.symbol) + "</td><td>" + escaped(in.name) + "</td><td>" +
            escaped(in.unit.empty() ? "—" : in.unit) + "</td><td class=\"value\">" + escaped(text) +
            (sheet.values[k] ? "" : "（默认）") + "</td><td class=\"value\">" +
            escaped(formatDouble(static_cast<double>(value))) + "</td></tr>\n";
  }
  html += "</table>\n";

  html += "<h2>三、中间计算值</h2>\n<table>\n<tr><th>量</th><th>说明</th><th>值</th></tr>\n";
  for (const Intermediate& step : intermediates(m.id, singles)) {
    html += "<tr><td>" + escaped(step.symbol) + "</td><td>" + escaped(step.meaning) +
            "</td><td class=\"value\">" + escaped(formatDouble(step.value)) + "</td></tr>\n";
  }
  html += "</table>\n";

  html +=
      "<h2>四、计算结果</h2>\n<table>\n<tr><th>量</th><th>名称</th><th>单位</th>"
      "<th>结果</th></tr>\n";
  for (std::size_t k = 0; k < m.outputs.size(); ++k) {
    const OutputDefinition& o = m.outputs[k];
    html += "<tr><td>" + escaped(o.symbol) + "</td><td>" + escaped(o.name) + "</td><td>" +
            escaped(o.unit.empty() ? "—" : o.unit) + "</td><td class=\"value\">" +
            escaped(outcome.outputs[k]) + "</td></tr>\n";
  }
  html += "</table>\n";
  if (m.id == MethodId::Hydraulics) {
    html += "<p class=\"note\">窗口显示的 ΔZ = " + escaped(outcome.outputs[0]) +
            " m 是试算循环的结果（通常为 ΔZ = 0.005 代入右端算一次）；方程的收敛解 ΔZ = " +
            escaped(outcome.outputs[2]) + " m。</p>\n";
  }

  html += "<h2>五、范围检查</h2>\n";
  if (outcome.checks.empty()) {
    html += "<p class=\"note\">无警告。</p>\n";
  } else {
    html += "<ul class=\"checks\">\n";
    for (const RangeCheck* check : outcome.checks) {
      html += "<li>" + escaped(check->text) + "（" + escaped(check->code) + "）</li>\n";
    }
    html += "</ul>\n";
  }
  html += "</body>\n</html>\n";
  return html;
}

int runSheet(const std::string& methodName,
             const std::vector<std::pair<std::string, std::string>>& values,
             const std::optional<std::string>& output, Console& console) {
  const auto fail = [&](const std::string& text, int status) {
    console.err.write("orvandel-cli: " + text + "\n");
    console.err.flush();
    return status;
  };
  const MethodDefinition& m = *findMethod(methodName);
  if (!output) return fail("sheet 需要 -o FILE.html（用 --help 查看用法）", kFailed);
  SheetCase sheet{&m, {}, {}, sheetDate()};
  for (const InputDefinition& in : m.inputs) {
    const auto given = std::find_if(values.begin(), values.end(),
                                    [&](const auto& v) { return v.first == in.option; });
    if (given == values.end() && !initialText(m, in)) {
      return fail(
          std::string(m.name) + " 缺少选项 --" + std::string(in.option) + "（用 --help 查看用法）",
          kFailed);
    }
    sheet.values.push_back(given == values.end() ? std::nullopt
                                                 : std::optional<std::string_view>(given->second));
  }
  CaseWindowSystem ui;
  sheet.outcome = runCase(m, sheet.values, ui);
  switch (sheet.outcome.status) {
    case CaseStatus::NotANumber: {
      const int k = sheet.outcome.badInput;
      return fail(
          RowPlan::notANumberMessage("--" + std::string(m.inputs[k].option), *sheet.values[k]),
          kFailed);
    }
    case CaseStatus::WindowMessage:
      console.err.write(sheet.outcome.message->title + ": " + sheet.outcome.message->text + "\n");
      console.err.flush();
      return kMessageShown;
    case CaseStatus::Computed: break;
  }
  if (*output == "-" || isDiscardingPath(*output)) {
    DiscardingSink discarded;
    ByteSink& out = *output == "-" ? console.out : discarded;
    if (!out.write(calculationSheetHtml(sheet)) || !out.flush()) {
      return fail(standardOutputFailure(out.errorNumber()), kFailed);
    }
    return kComputed;
  }
  ReplacingFile file;
  std::string error;
  if (!file.open(*output, error)) return fail(error, kFailed);
  if (!file.sink().write(calculationSheetHtml(sheet)) || !file.commit(error)) {
    return fail(error.empty() ? "无法写入 " + *output : error, kFailed);
  }
  return kComputed;
}

}  // namespace orvandel::cli
