// SPDX-License-Identifier: MIT
#include "cli/sheet_sections.h"

#include <cmath>

#include "cli/number_grammar.h"
#include "cli/range_checks.h"
#include "core/format_number.h"
#include "core/formulas/stored_single.h"
#include "core/parse_number.h"
#include "ui/calculators/report_numbers.h"
#include "ui/model/window_definition.h"

namespace orvandel::cli {

namespace {

// Writes the HTML fragments of a calculation sheet from results that are already computed: the
// project and signature tables, the full section of one method, the comparison of several methods,
// and the sweep chart with its table. Each public function that builds a fragment returns it as a
// string and keeps no state, so the caller decides which fragments to use and in what order.
// Results are mostly printed through fixedThreeDecimals, which keeps the same value looking the
// same in tables, conclusions and comparisons. Plain text is escaped where it is put into the
// markup.
std::string base64(std::span<const unsigned char> bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Every started group of three bytes takes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const unsigned a = bytes[i];
    // Bytes past the end count as zero bits here, and the last two characters become "=" instead.
    // The single byte 77 gives "TQ==".
    const unsigned b = i + 1 < bytes.size() ? bytes[i + 1] : 0;
    const unsigned c = i + 2 < bytes.size() ? bytes[i + 2] : 0;
    out += kDigits[a >> 2];
    out += kDigits[((a & 3) << 4) | (b >> 4)];
    out += i + 1 < bytes.size() ? kDigits[((b & 15) << 2) | (c >> 6)] : '=';
    out += i + 2 < bytes.size() ? kDigits[c & 63] : '=';
  }
  return out;
}

// The picture as the window shows it: stretched to its picture box's inner
// area, inside the box's double 3-D frame of 4 px each side.
std::string formulaPicture(const MethodDefinition& m) {
  const ControlDefinition* box = findControl(*m.definition, "图片框1");
  // Without a picture the result is empty; methodSection still prints the formula as text below
  // it.
  if (box == nullptr || box->picture == nullptr) return {};
  constexpr int kFrame = 4;
  // The image bytes go into the page itself as a data URI, so the sheet needs no picture file
  // beside it.
  return "<img class=\"formula\" alt=\"" + htmlEscaped(m.formulaText) + "\" width=\"" +
         std::to_string(box->width - 2 * kFrame) + "\" height=\"" +
         std::to_string(box->height - 2 * kFrame) + "\" src=\"data:image/jpeg;base64," +
         base64(box->picture->encoded) + "\">";
}

const auto shown = shownSingle;

// The run's own text comes first, whether given or derived. An absent input falls back to the
// box's initial text, or to nothing if it has none.
std::string inputText(const MethodRun& run, std::size_t k) {
  if (run.values[k]) return std::string(*run.values[k]);
  return std::string(initialText(*run.method, run.method->inputs[k]).value_or(""));
}

// The formula with the values substituted, as the method's step report
// writes it.
std::vector<std::string> substituted(const MethodRun& run, std::span<const double> in,
                                     bool forRoot) {
  // `forRoot` chooses between the equation at the window's value (false) and at the converged root
  // (true).
  return run.method->stepReport(in, run.outcome.steps, run.outcome.root, forRoot);
}

// Why a result is no number: the first input or step that is none.
std::string invalidReason(const MethodRun& run, std::span<const double> in) {
  // Inputs come before steps, because a bad input spoils the steps after it and is the better
  // reason to give. The test is on the single: 1e39 is finite as a double but lies beyond the
  // single range of about 3.4e38.
  for (std::size_t k = 0; k < in.size(); ++k) {
    const double value = toSingle(in[k]);
    if (!std::isfinite(value)) {
      return "输入 " + std::string(run.method->inputs[k].symbol) + " = " + formatDouble(value);
    }
  }
  // The steps are searched in their recorded order and the first non-finite one is named, since
  // later ones may only have inherited it.
  for (const FormulaStep& step : run.outcome.steps.steps()) {
    if (!std::isfinite(step.value)) {
      return "计算中 " + std::string(step.symbol) + " = " + formatDouble(step.value) +
             "，其后的值均无意义";
    }
  }
  // Reached when every input and every recorded step is finite.
  return "ΔZ 不是有限数";
}

// The cells go in as markup, without escaping, because a blank cell is itself a span. Callers must
// escape any plain text first.
std::string row(std::initializer_list<std::string> cells, std::string_view tag = "td") {
  std::string out = "<tr>";
  for (const std::string& cell : cells) {
    out += "<" + std::string(tag) + ">" + cell + "</" + std::string(tag) + ">";
  }
  return out + "</tr>\n";
}

}  // namespace

// Rounds to three decimals, then pads with zeros: 0.66055 becomes "0.661", 0.5 becomes "0.500" and
// 2 becomes "2.000".
std::string fixedThreeDecimals(double value) {
  double rounded = roundToDecimals(value, 3);
  // Negative zero compares equal to 0, so the assignment drops its sign; -0.0004 would otherwise
  // keep it after rounding.
  if (rounded == 0) rounded = 0;  // no "-0.000"
  std::string text = formatDouble(rounded);
  // Padding would spoil text with an exponent or the text of a non-finite value, so both are
  // returned unpadded.
  if (!std::isfinite(rounded) || text.find('e') != std::string::npos) return text;
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return text + ".000";
  while (text.size() - point - 1 < 3) text += '0';
  return text;
}

// Empty means there is no usable value, either because the run was not computed or because its
// result is not finite. comparisonSection tests for this, so the empty string must keep that
// meaning.
std::string adoptedText(const MethodRun& run) {
  if (run.outcome.status != CaseStatus::Computed) return {};
  const double value = run.outcome.adopted();
  // The same test as `valid` in methodSection, so the comparison and the method's own section
  // agree on which results count.
  if (!std::isfinite(roundToDecimals(value, 3))) return {};
  return fixedThreeDecimals(value);
}

// The first four fields are read by position, so their order must stay project name, bridge name,
// station, design flood frequency. The date is the one passed in.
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

// The dates here come from the row's own fields, unlike the date in projectBlock. An empty field
// becomes a blank span.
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

// Expects a computed run, with one entry in `values` per input and one in `outcome.outputs` per
// output of the method. An empty `number` makes this a sheet of its own with h2 headings numbered
// 一、二 and so on; a number such as "3." makes it a chapter with h3 headings 3.1, 3.2 and so on.
std::string methodSection(const MethodRun& run, const RowReportFields& fields, Adopt adopt,
                          std::string_view number) {
  const MethodDefinition& m = *run.method;
  const CaseOutcome& outcome = run.outcome;
  std::string html;
  int part = 0;
  const auto heading = [&](std::string_view text) {
    static constexpr std::string_view kNumbers[] = {"一", "二", "三", "四", "五", "六", "七", "八"};
    // `part` indexes the eight numerals when `number` is empty. The section has five headings, so
    // more than three further ones would need a longer table.
    const std::string label = number.empty() ? std::string(kNumbers[part]) + "、"
                                             : std::string(number) + std::to_string(part + 1) + " ";
    ++part;
    html += std::string(number.empty() ? "<h2>" : "<h3>") + label + std::string(text) +
            (number.empty() ? "</h2>\n" : "</h3>\n");
  };

  heading("计算依据");
  html += "<p class=\"basis\">依据：" + htmlEscaped(m.formulaName) + "，" +
          htmlEscaped(m.formulaText) + "。符号：";
  for (std::size_t k = 0; k < m.inputs.size(); ++k) {
    const InputDefinition& in = m.inputs[k];
    html += (k > 0 ? "，" : "") + htmlEscaped(in.symbol) + " " + htmlEscaped(in.name);
    if (!in.unit.empty()) html += "（" + htmlEscaped(in.unit) + "）";
  }
  // g is worked out from the 2g constant, so the two figures printed here cannot drift apart.
  html += "；2g 取 " + twoGText() + "（g = " + formatDouble(detail::kTwoG / 2) + " m/s²）。</p>\n";
  html += "<p class=\"basis\">适用范围：" + htmlEscaped(rangeGuidance(m)) +
          "。这是本程序自定的适用范围，仅作提示，不影响计算。</p>\n";

  heading("计算公式");
  html += "<p class=\"formula\">" + formulaPicture(m) + "</p>\n";
  html += "<p class=\"formula-text\">" + htmlEscaped(m.formulaText) + "</p>\n";

  heading("输入参数");
  html +=
      "<table>\n<tr><th>符号</th><th>名称</th><th>单位</th><th>输入</th><th>来源</th>"
      "<th>计算用值</th></tr>\n";
  // One number per input, in the method's input order. The substituted equations and invalidReason
  // read it later, so the loop must add an entry for every input, even an absent one.
  std::vector<double> parsed;
  for (std::size_t k = 0; k < m.inputs.size(); ++k) {
    const InputDefinition& in = m.inputs[k];
    const std::string text = inputText(run, k);
    // Parses the very text shown in the row, so the input and the value used cannot come from
    // different sources.
    parsed.push_back(parseNumber(text));
    std::string source(fields.sourceOf(in.option));
    // Derivation is tested first because a derived input also has its text in `values` and would
    // otherwise pass for a given one. The size test allows a `derivedBy` shorter than the input
    // list.
    if (run.derivedBy.size() > k && run.derivedBy[k] != nullptr) {
      std::string note =
          "推算：" + std::string(in.symbol) + " = " + std::string(run.derivedBy[k]->formula);
      // Some derivations also name a quantity that is the product of two of the method's inputs,
      // found by index. Factors of 40 and 4 are reported as 160 m².
      if (const Derivation& d = *run.derivedBy[k]; !d.besideName.empty()) {
        note += "（" + std::string(d.besideName) + " = " +
                tenDigits(parseNumber(inputText(run, d.besideFactors[0])) *
                          parseNumber(inputText(run, d.besideFactors[1]))) +
                " m²）";
      }
      // Where the quantities it came from were taken.
      const auto& from = run.derivedBy[k]->from;
      // The list of source quantities ends at the first empty name. Those with no recorded source
      // are passed over.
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
  // Only a method with both a window value and a root has a trial count. It is a count, not a
  // stored quantity, hence the dash for its width.
  if (hasTwoValues(m)) {
    html += "<tr><td>n</td><td>试算次数</td><td>—</td><td class=\"value\">" +
            std::to_string(outcome.steps.passes()) + "</td></tr>\n";
  }
  html += "</table>\n";
  const bool hydraulics = hasTwoValues(m);
  html += "<div class=\"substituted\">\n";
  if (hydraulics) html += "<p class=\"label\">窗口试算值（末次试算，ΔZ试 代入右端）：</p>\n";
  for (const std::string& line : substituted(run, parsed, false)) {
    html += "<p class=\"equation\">" + htmlEscaped(line) + "</p>\n";
  }
  // This is the window's ΔZ even when the root is the adopted value; the root gets its own lines
  // below.
  html += "<p class=\"equation\">按单精度存储：" + htmlEscaped(tenDigits(outcome.deltaZ)) + " → " +
          htmlEscaped(fixedThreeDecimals(outcome.deltaZ)) + "</p>\n";
  if (hydraulics) {
    html += "<p class=\"label\">方程收敛解（ΔZ 两边相等）：</p>\n";
    // An empty list stands for an equation without a root. The loop below dereferences
    // `outcome.root` for each line, so the step report must return lines here only when there is a
    // root.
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
  // `outcome.outputs` runs parallel to `m.outputs`. The kind of value and a missing root are
  // replaced by words before the number formatting is considered.
  for (std::size_t k = 0; k < m.outputs.size(); ++k) {
    const OutputDefinition& o = m.outputs[k];
    std::string text = outcome.outputs[k];
    if (o.column == kAdoptedKindColumn) {
      text = outcome.adoptedRoot ? "方程收敛解" : "窗口试算值";
    } else if (o.column == kRootColumn && !outcome.root) {
      // The test is whether the whole text is a number, not whether it is an integer. The pass
      // count is left out because 3 trials would otherwise read "3.000".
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

  // Decides both the invalid notice and the conclusion. Range warnings are printed either way,
  // since they do not depend on the result being finite.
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
  // Invalid results are handled first, so that the conclusion never quotes a non-finite ΔZ as
  // adopted.
  if (!valid) {
    conclusion = "无有效结果，不能采用。";
  } else if (hydraulics) {
    conclusion = "采用 ΔZ = " + fixedThreeDecimals(outcome.adopted()) + " m（";
    // `outcome.adoptedRoot` says which value was taken. `adopt` serves only to explain a window
    // value: it was asked for, or there was no root to take.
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

// Methods that ran come first, then those left out with their reasons, so a method without a
// result still has its line.
std::string comparisonSection(const RowResult& result) {
  std::string html =
      "<table>\n<tr><th>计算方法</th><th>ΔZ 采用值（m）</th><th>取值</th><th>检查</th></tr>\n";
  for (const MethodRun& run : result.runs) {
    std::string value = adoptedText(run), kind = "—", checks;
    // A run that was not computed has no checks to list, so its message takes their column.
    if (run.outcome.status != CaseStatus::Computed) {
      value = "未计算";
      checks = run.message;
    } else {
      if (value.empty()) value = "结果无效";
      if (hasTwoValues(*run.method)) {
        kind = run.outcome.adoptedRoot ? "方程收敛解" : "窗口试算值";
      }
      for (const RangeCheck* check : run.outcome.checks) {
        checks += (checks.empty() ? "" : "；") + std::string(check->text);
      }
      // Asks adoptedText again because `value` may by now hold the words for an invalid result,
      // which must not get the warning mark.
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
  // Absent when no method gave a finite value. The extremes are already rounded to three decimals,
  // so the printed difference matches the printed figures: 0.661 − 0.412 = 0.249.
  if (result.spread) {
    const Spread& s = *result.spread;
    html += "<p class=\"note\">各方法采用值：最小 " + fixedThreeDecimals(s.lowest) + " m（" +
            htmlEscaped(s.lowestBy->title) + "），最大 " + fixedThreeDecimals(s.highest) + " m（" +
            htmlEscaped(s.highestBy->title) + "），相差 " +
            fixedThreeDecimals(s.highest - s.lowest) + " m。</p>\n";
  }
  return html;
}

// Reads the same spread as comparisonSection, so both name the same methods and figures. If only
// one method has a finite value, it is both lowest and highest.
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
  // The heading and every row walk this one list and add the window column under the same
  // hasTwoValues test. Changing one loop without the other would shift cells under the wrong
  // headings.
  const std::vector<const MethodDefinition*> methods = chart.methods();
  html +=
      "<table class=\"sweep\">\n<tr><th>" + htmlEscaped(quantityTitle(chart.variable())) + "</th>";
  for (const MethodDefinition* m : methods) {
    html += "<th>" + htmlEscaped(m->title) + "</th>";
    if (hasTwoValues(*m)) html += "<th>窗口试算值</th>";
  }
  html += "</tr>\n";
  for (const SweepChart::Row& r : chart.rows()) {
    // The swept value is printed unrounded, so that closely spaced points stay distinct.
    html += "<tr><td class=\"value\">" + htmlEscaped(formatDouble(r.x)) + "</td>";
    for (const MethodDefinition* m : methods) {
      // The row's arrays are indexed by the method's own index, not by its position in `methods`.
      const std::size_t k = methodIndex(*m);
      // `adopted` is read only where `computed` is set; otherwise the cell is a dash, explained in
      // the note below the table.
      std::string cell = r.computed[k] ? fixedThreeDecimals(r.adopted[k]) : std::string("—");
      if (r.computed[k] && r.warns[k]) cell += " ※";
      html += "<td class=\"value\">" + htmlEscaped(cell) + "</td>";
      if (hasTwoValues(*m)) {
        // `window` is one value for the whole row, not one per method, so the table relies on at
        // most one method having two values.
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
