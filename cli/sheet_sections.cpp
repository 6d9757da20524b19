// SPDX-License-Identifier: MIT
#include "cli/sheet_sections.h"

#include <cmath>

#include "cli/number_grammar.h"
#include "cli/range_checks.h"
#include "core/format_number.h"
#include "core/formulas/stored_single.h"
#include "core/parse_number.h"
#include "ui/model/window_definition.h"

namespace orvandel::cli {

namespace {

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

// The name of the formula as the program knows it.
std::string_view formulaName(MethodId id) {
  switch (id) {
    case MethodId::Hydraulics: return "实用水力学公式";
    case MethodId::Daubuisson: return "道不松（D'Aubuisson）公式";
    case MethodId::CaoRuizhang: return "铁科院曹瑞章公式";
    case MethodId::LiFujun: return "新正交桥壅水公式（李付军公式）";
  }
  return {};
}

// The picture as the window shows it: stretched to its picture box's inner
// area, inside the box's double 3-D frame of 4 px each side.
std::string formulaPicture(const MethodDefinition& m) {
  const ControlDefinition* box = findControl(windowDefinition(m.window), "图片框1");
  if (box == nullptr || box->picture == nullptr) return {};
  constexpr int kFrame = 4;
  return "<img class=\"formula\" alt=\"" + htmlEscaped(formulaText(m.id)) + "\" width=\"" +
         std::to_string(box->width - 2 * kFrame) + "\" height=\"" +
         std::to_string(box->height - 2 * kFrame) + "\" src=\"data:image/jpeg;base64," +
         base64(box->picture->encoded) + "\">";
}

std::string twoG() { return formatDouble(detail::kTwoG); }

// A single as the window's six-digit text shows it.
std::string shown(double value) { return formatFloat(toSingle(value)); }
std::string tenDigits(double value) { return formatGeneral(value, 10); }

std::string inputText(const MethodRun& run, std::size_t k) {
  if (run.values[k]) return std::string(*run.values[k]);
  return std::string(initialText(*run.method, run.method->inputs[k]).value_or(""));
}

double stepValue(const FormulaSteps& steps, std::string_view symbol) {
  const FormulaStep* step = steps.find(symbol);
  return step == nullptr ? NAN : step->value;
}

// The formula with the values substituted, each line ending in the value
// the formula stored for it.
std::vector<std::string> substituted(const MethodRun& run, std::span<const double> in,
                                     bool forRoot) {
  const FormulaSteps& s = run.outcome.steps;
  const auto v = [&](std::string_view symbol) { return stepValue(s, symbol); };
  std::vector<std::string> out;
  switch (run.method->id) {
    case MethodId::Hydraulics: {
      const std::string head = shown(in[0]) + " × " + shown(in[3]) + "² / " + twoG() + " × [(" +
                               shown(in[2]) + " / (" + shown(in[1]) + " × " + shown(in[5]) +
                               "))² − (" + shown(in[4]) + " / (" + shown(in[4]) + " + ";
      if (!forRoot) {
        out.push_back("ΔZ = α·V² / 2g · [(B / (ξ·∑b))² − (h / (h + ΔZ试))²] = " + head +
                      shown(v("ΔZ试")) + "))²] = " + tenDigits(v("α·V²/2g·[ ]")));
      } else if (run.outcome.root) {
        const double x = *run.outcome.root;
        const double h = toSingle(in[4]);
        const double r2 = h / (h + x);
        const double rhs = v("α·V²/2g") * (v("(B/(ξ·∑b))²") - r2 * r2);
        out.push_back("ΔZ = α·V² / 2g · [(B / (ξ·∑b))² − (h / (h + ΔZ))²] = " + head +
                      tenDigits(x) + "))²] = " + tenDigits(rhs));
      }
      break;
    }
    case MethodId::Daubuisson:
      out.push_back("ΔZ = η·(Vm² − V²) = " + shown(in[0]) + " × (" + shown(in[1]) + "² − " +
                    shown(in[2]) + "²) = " + tenDigits(v("η·(Vm²−V²)")));
      break;
    case MethodId::CaoRuizhang:
      out.push_back("Kp = 1 / (0.1·D50^(−0.25) + 1) = 1 / (0.1 × " + shown(in[2]) +
                    "^(−0.25) + 1) = " + tenDigits(v("Kp")));
      out.push_back("Vm = Qp·Kp / Aj = " + shown(in[0]) + " × " + shown(v("Kp")) + " / " +
                    shown(in[1]) + " = " + tenDigits(v("Vm")));
      out.push_back("V0m = Qp·Kp / A0m = " + shown(in[0]) + " × " + shown(v("Kp")) + " / " +
                    shown(in[3]) + " = " + tenDigits(v("V0m")));
      out.push_back("K = 2 / √(Vm / V0m − 1) = 2 / √(" + shown(v("Vm")) + " / " + shown(v("V0m")) +
                    " − 1) = " + tenDigits(v("K")));
      out.push_back("ΔZ = K / 2g · (Vm² − V0m²) = " + shown(v("K")) + " / " + twoG() + " × (" +
                    shown(v("Vm")) + "² − " + shown(v("V0m")) +
                    "²) = " + tenDigits(v("K/2g·(Vm²−V0m²)")));
      break;
    case MethodId::LiFujun:
      out.push_back("Vm = Q / Aj = " + shown(in[0]) + " / " + shown(in[1]) + " = " +
                    tenDigits(v("Vm")));
      out.push_back("V0m = Q / A0m = " + shown(in[0]) + " / " + shown(in[2]) + " = " +
                    tenDigits(v("V0m")));
      out.push_back("R = Vm / V0m = " + shown(v("Vm")) + " / " + shown(v("V0m")) + " = " +
                    tenDigits(v("R")));
      out.push_back("ΔZ = 1.82 / √(R − 1) · (K·Vm² − V0m²) / 2g = 1.82 / √(" + shown(v("R")) +
                    " − 1) × (" + shown(v("K")) + " × " + shown(v("Vm")) + "² − " +
                    shown(v("V0m")) + "²) / " + twoG() + " = " +
                    tenDigits(v("1.82/√(R−1)·(K·Vm²−V0m²)/2g")));
      break;
  }
  return out;
}

// Why a result is no number: the first input or step that is none.
std::string invalidReason(const MethodRun& run, std::span<const double> in) {
  for (std::size_t k = 0; k < in.size(); ++k) {
    const double value = toSingle(in[k]);
    if (!std::isfinite(value)) {
      return "输入 " + std::string(run.method->inputs[k].symbol) + " = " + formatDouble(value);
    }
  }
  for (const FormulaStep& step : run.outcome.steps.steps()) {
    if (!std::isfinite(step.value)) {
      return "计算中 " + std::string(step.symbol) + " = " + formatDouble(step.value) +
             "，其后的值均无意义";
    }
  }
  return "ΔZ 不是有限数";
}

std::string row(std::initializer_list<std::string> cells, std::string_view tag = "td") {
  std::string out = "<tr>";
  for (const std::string& cell : cells) {
    out += "<" + std::string(tag) + ">" + cell + "</" + std::string(tag) + ">";
  }
  return out + "</tr>\n";
}

}  // namespace

std::string fixedThreeDecimals(double value) {
  double rounded = roundToDecimals(value, 3);
  if (rounded == 0) rounded = 0;  // no "-0.000"
  std::string text = formatDouble(rounded);
  if (!std::isfinite(rounded) || text.find('e') != std::string::npos) return text;
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return text + ".000";
  while (text.size() - point - 1 < 3) text += '0';
  return text;
}

std::string adoptedText(const MethodRun& run) {
  if (run.outcome.status != CaseStatus::Computed) return {};
  const double value = run.outcome.adopted();
  if (!std::isfinite(roundToDecimals(value, 3))) return {};
  return fixedThreeDecimals(value);
}

std::string projectBlock(const RowReportFields& f, std::string_view methodTitle,
                         std::string_view date) {
  const auto cell = [&](std::size_t k) {
    return f.fields[k].empty() ? std::string("<span class=\"blank\"></span>")
                               : htmlEscaped(f.fields[k]);
  };
  std::string out = "<table class=\"project\">\n";
  out += row({"工程名称", cell(0), "桥名", cell(1)});
  out += row({"桩号", cell(2), "设计洪水频率", cell(3)});
  out += row({"计算方法", htmlEscaped(methodTitle), "日期", htmlEscaped(date)});
  return out + "</table>\n";
}

std::string signatureBlock(const RowReportFields& f) {
  const auto cell = [&](std::size_t k) {
    return f.fields[k].empty() ? std::string("<span class=\"blank\"></span>")
                               : htmlEscaped(f.fields[k]);
  };
  std::string out = "<table class=\"signatures\">\n";
  out += row({"计算", cell(kComputedBy), "日期", cell(kComputedOn)});
  out += row({"复核", cell(kCheckedBy), "日期", cell(kCheckedOn)});
  out += row({"审核", cell(kApprovedBy), "日期", cell(kApprovedOn)});
  return out + "</table>\n";
}

std::string methodSection(const MethodRun& run, const RowReportFields& fields, Adopt adopt,
                          std::string_view number) {
  const MethodDefinition& m = *run.method;
  const CaseOutcome& outcome = run.outcome;
  std::string html;
  int part = 0;
  const auto heading = [&](std::string_view text) {
    static constexpr std::string_view kNumbers[] = {"一", "二", "三", "四", "五", "六", "七", "八"};
    const std::string label = number.empty() ? std::string(kNumbers[part]) + "、"
                                             : std::string(number) + std::to_string(part + 1) + " ";
    ++part;
    html += std::string(number.empty() ? "<h2>" : "<h3>") + label + std::string(text) +
            (number.empty() ? "</h2>\n" : "</h3>\n");
  };

  heading("计算依据");
  html += "<p class=\"basis\">依据：" + htmlEscaped(formulaName(m.id)) + "，" +
          htmlEscaped(formulaText(m.id)) + "。符号：";
  for (std::size_t k = 0; k < m.inputs.size(); ++k) {
    const InputDefinition& in = m.inputs[k];
    html += (k > 0 ? "，" : "") + htmlEscaped(in.symbol) + " " + htmlEscaped(in.name);
    if (!in.unit.empty()) html += "（" + htmlEscaped(in.unit) + "）";
  }
  html += "；2g 取 " + twoG() + "（g = " + formatDouble(detail::kTwoG / 2) + " m/s²）。</p>\n";
  html += "<p class=\"basis\">适用范围：" + htmlEscaped(rangeGuidance(m.id)) +
          "。这是本程序自定的适用范围，仅作提示，不影响计算。</p>\n";

  heading("计算公式");
  html += "<p class=\"formula\">" + formulaPicture(m) + "</p>\n";
  html += "<p class=\"formula-text\">" + htmlEscaped(formulaText(m.id)) + "</p>\n";

  heading("输入参数");
  html +=
      "<table>\n<tr><th>符号</th><th>名称</th><th>单位</th><th>输入</th><th>来源</th>"
      "<th>计算用值</th></tr>\n";
  std::vector<double> parsed;
  for (std::size_t k = 0; k < m.inputs.size(); ++k) {
    const InputDefinition& in = m.inputs[k];
    const std::string text = inputText(run, k);
    parsed.push_back(parseNumber(text));
    std::string source(fields.sourceOf(in.option));
    if (run.derivedBy.size() > k && run.derivedBy[k] != nullptr) {
      std::string note =
          "推算：" + std::string(in.symbol) + " = " + std::string(run.derivedBy[k]->formula);
      if (m.id == MethodId::Hydraulics && in.option == "V" &&
          run.derivedBy[k]->formula == "Q / A0m") {
        note += "（B·h = " +
                tenDigits(parseNumber(inputText(run, 2)) * parseNumber(inputText(run, 4))) +
                " m²）";
      }
      // Where the quantities it came from were taken.
      const auto& from = run.derivedBy[k]->from;
      for (std::size_t j = 0; j < from.size() && !from[j].empty(); ++j) {
        if (const std::string_view where = fields.sourceOf(from[j]); !where.empty()) {
          note += "；" + std::string(from[j]) + "：" + std::string(where);
        }
      }
      source = source.empty() ? note : note + "；" + source;
    } else if (!run.values[k]) {
      source = source.empty() ? std::string("窗口初始值") : "窗口初始值；" + source;
    }
    html += "<tr><td>" + htmlEscaped(in.symbol) + "</td><td>" + htmlEscaped(in.name) + "</td><td>" +
            htmlEscaped(in.unit.empty() ? "—" : in.unit) + "</td><td class=\"value\">" +
            htmlEscaped(text) + "</td><td>" + htmlEscaped(source) + "</td><td class=\"value\">" +
            htmlEscaped(shown(parsed.back())) + "</td></tr>\n";
  }
  html += "</table>\n";

  heading("计算过程");
  html += "<table>\n<tr><th>量</th><th>说明</th><th>存为</th><th>值</th></tr>\n";
  for (const FormulaStep& step : outcome.steps.steps()) {
    html += "<tr><td>" + htmlEscaped(step.symbol) + "</td><td>" + htmlEscaped(step.meaning) +
            "</td><td>" + (step.width == StepWidth::Single ? "单精度" : "双精度") +
            "</td><td class=\"value\">" + htmlEscaped(tenDigits(step.value)) + "</td></tr>\n";
  }
  if (m.id == MethodId::Hydraulics) {
    html += "<tr><td>n</td><td>试算次数</td><td>—</td><td class=\"value\">" +
            std::to_string(outcome.steps.passes()) + "</td></tr>\n";
  }
  html += "</table>\n";
  const bool hydraulics = m.id == MethodId::Hydraulics;
  html += "<div class=\"substituted\">\n";
  if (hydraulics) html += "<p class=\"label\">窗口试算值（末次试算，ΔZ试 代入右端）：</p>\n";
  for (const std::string& line : substituted(run, parsed, false)) {
    html += "<p class=\"equation\">" + htmlEscaped(line) + "</p>\n";
  }
  html += "<p class=\"equation\">按单精度存储：" + htmlEscaped(tenDigits(outcome.deltaZ)) + " → " +
          htmlEscaped(fixedThreeDecimals(outcome.deltaZ)) + "</p>\n";
  if (hydraulics) {
    html += "<p class=\"label\">方程收敛解（ΔZ 两边相等）：</p>\n";
    const auto lines = substituted(run, parsed, true);
    if (lines.empty()) html += "<p class=\"equation\">方程没有收敛解。</p>\n";
    for (const std::string& line : lines) {
      html += "<p class=\"equation\">" + htmlEscaped(line) + " → " +
              htmlEscaped(fixedThreeDecimals(*outcome.root)) + "</p>\n";
    }
  }
  html += "</div>\n";

  heading("计算结果");
  html += "<table>\n<tr><th>量</th><th>名称</th><th>单位</th><th>结果</th></tr>\n";
  for (std::size_t k = 0; k < m.outputs.size(); ++k) {
    const OutputDefinition& o = m.outputs[k];
    std::string text = outcome.outputs[k];
    if (o.column == kAdoptedKindColumn) {
      text = outcome.adoptedRoot ? "方程收敛解" : "窗口试算值";
    } else if (o.column == kRootColumn && !outcome.root) {
      text = "无";
    } else if (o.column != kPassesColumn && isWholeNumber(text)) {
      // "1.#INF" and "-1.#IND" stay as the window shows them.
      text = fixedThreeDecimals(parseNumber(text));
    }
    html += "<tr><td>" + htmlEscaped(o.symbol) + "</td><td>" + htmlEscaped(o.name) + "</td><td>" +
            htmlEscaped(o.unit.empty() ? "—" : o.unit) + "</td><td class=\"value\">" +
            htmlEscaped(text) + "</td></tr>\n";
  }
  html += "</table>\n";
  if (hydraulics) {
    html +=
        "<p class=\"note\">窗口试算值是窗口的试算循环给出的值：通常只以 ΔZ = 0.005 代入右端算一次，"
        "并不满足方程。方程收敛解是使方程两边相等的 ΔZ。</p>\n";
  }

  const bool valid = std::isfinite(roundToDecimals(outcome.adopted(), 3));
  if (!outcome.checks.empty()) {
    html += "<div class=\"warnings\"><p class=\"warnings-title\">警告</p>\n";
    for (const RangeCheck* check : outcome.checks) {
      html += "<p>" + htmlEscaped(check->text) + "（" + htmlEscaped(check->code) + "）</p>\n";
    }
    html += "</div>\n";
  } else {
    html += "<p class=\"note\">范围检查：无警告。</p>\n";
  }
  if (!valid) {
    html +=
        "<div class=\"invalid\">结果无效：ΔZ = " + htmlEscaped(formatDouble(outcome.adopted())) +
        "。原因：" + htmlEscaped(invalidReason(run, parsed)) + "。</div>\n";
  }

  std::string conclusion;
  if (!valid) {
    conclusion = "无有效结果，不能采用。";
  } else if (hydraulics) {
    conclusion = "采用 ΔZ = " + fixedThreeDecimals(outcome.adopted()) + " m（";
    if (outcome.adoptedRoot) {
      conclusion += "方程收敛解，因为它满足方程；窗口试算值为 " +
                    fixedThreeDecimals(outcome.deltaZ) + " m）。";
    } else if (adopt == Adopt::Window) {
      conclusion += "窗口试算值，按 --adopt window 的要求）。";
    } else {
      conclusion += "窗口试算值，因为方程没有收敛解）。";
    }
  } else {
    conclusion = "ΔZ = " + fixedThreeDecimals(outcome.adopted()) + " m。";
  }
  if (valid && !outcome.checks.empty()) conclusion += "有警告，见上。";
  html += "<p class=\"conclusion\">结论：" + htmlEscaped(conclusion) + "</p>\n";
  return html;
}

std::string comparisonSection(const RowResult& result) {
  std::string html =
      "<table>\n<tr><th>计算方法</th><th>ΔZ 采用值（m）</th><th>取值</th><th>检查</th></tr>\n";
  for (const MethodRun& run : result.runs) {
    std::string value = adoptedText(run), kind = "—", checks;
    if (run.outcome.status != CaseStatus::Computed) {
      value = "未计算";
      checks = run.message;
    } else {
      if (value.empty()) value = "结果无效";
      if (run.method->id == MethodId::Hydraulics) {
        kind = run.outcome.adoptedRoot ? "方程收敛解" : "窗口试算值";
      }
      for (const RangeCheck* check : run.outcome.checks) {
        checks += (checks.empty() ? "" : "；") + std::string(check->text);
      }
      if (!checks.empty() && !adoptedText(run).empty()) value += " ※";
    }
    html += "<tr><td>" + htmlEscaped(run.method->title) + "</td><td class=\"value\">" +
            htmlEscaped(value) + "</td><td>" + htmlEscaped(kind) + "</td><td>" +
            htmlEscaped(checks.empty() ? "无" : checks) + "</td></tr>\n";
  }
  for (const LeftOut& left : result.leftOut) {
    html += "<tr><td>" + htmlEscaped(left.method->title) +
            "</td><td class=\"value\">未计算</td><td>—</td><td>" + htmlEscaped(left.reason) +
            "</td></tr>\n";
  }
  html += "</table>\n";
  html += "<p class=\"note\">※ 有范围检查警告。实用水力学公式法的采用值见其一节。</p>\n";
  if (result.spread) {
    const Spread& s = *result.spread;
    html += "<p class=\"note\">各方法采用值：最小 " + fixedThreeDecimals(s.lowest) + " m（" +
            htmlEscaped(s.lowestBy->title) + "），最大 " + fixedThreeDecimals(s.highest) + " m（" +
            htmlEscaped(s.highestBy->title) + "），相差 " +
            fixedThreeDecimals(s.highest - s.lowest) + " m。</p>\n";
  }
  return html;
}

std::string comparisonConclusion(const RowResult& result) {
  if (!result.spread) return "<p class=\"conclusion\">结论：没有一种方法给出有效结果。</p>\n";
  const Spread& s = *result.spread;
  return "<p class=\"conclusion\">结论：各方法的 ΔZ 采用值在 " + fixedThreeDecimals(s.lowest) +
         "～" + fixedThreeDecimals(s.highest) + " m 之间；最大值 " + fixedThreeDecimals(s.highest) +
         " m 由" + htmlEscaped(s.highestBy->title) + "给出，最小值 " +
         fixedThreeDecimals(s.lowest) + " m 由" + htmlEscaped(s.lowestBy->title) + "给出。</p>\n";
}

std::string sweepSection(const SweepChart& chart) {
  std::string html = "<div class=\"chart\">" + chart.svg() + "</div>\n";
  html +=
      "<p class=\"note\">实线为各方法的采用值，虚线为实用水力学公式法的窗口试算值；"
      "底色标出该方法有范围检查警告的区间；竖虚线为设计值。</p>\n";
  const std::vector<MethodId> methods = chart.methods();
  html +=
      "<table class=\"sweep\">\n<tr><th>" + htmlEscaped(quantityTitle(chart.variable())) + "</th>";
  for (const MethodId id : methods) {
    html += "<th>" + htmlEscaped(method(id).title) + "</th>";
    if (id == MethodId::Hydraulics) html += "<th>窗口试算值</th>";
  }
  html += "</tr>\n";
  for (const SweepChart::Row& r : chart.rows()) {
    html += "<tr><td class=\"value\">" + htmlEscaped(formatDouble(r.x)) + "</td>";
    for (const MethodId id : methods) {
      const auto k = static_cast<std::size_t>(id);
      std::string cell = r.computed[k] ? fixedThreeDecimals(r.adopted[k]) : std::string("—");
      if (r.computed[k] && r.warns[k]) cell += " ※";
      html += "<td class=\"value\">" + htmlEscaped(cell) + "</td>";
      if (id == MethodId::Hydraulics) {
        html += "<td class=\"value\">" +
                htmlEscaped(r.computed[k] ? fixedThreeDecimals(r.window) : std::string("—")) +
                "</td>";
      }
    }
    html += "</tr>\n";
  }
  html +=
      "</table>\n<p class=\"note\">ΔZ 单位 m；※ 有范围检查警告；— 未算出（窗口会显示提示）。</p>\n";
  return html;
}

}  // namespace orvandel::cli
