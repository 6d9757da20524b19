// SPDX-License-Identifier: MIT
#include "cli/calculation_sheet.h"

#include <algorithm>
#include <cmath>

#include "cli/command_line.h"
#include "cli/error_causes.h"
#include "cli/local_date.h"
#include "cli/platform_files.h"
#include "cli/sheet_sections.h"
#include "cli/sweep.h"
#include "core/format_number.h"
#include "core/parse_number.h"
#include "core/version.h"

namespace orvandel::cli {

namespace {

// Page numbers in the page's own margin boxes, so that a browser printing
// without its header and footer still numbers every page.
constexpr std::string_view kStyle = R"(
@page { size: A4; margin: 14mm 16mm 16mm;
  @bottom-center { content: "第 " counter(page) " 页 共 " counter(pages) " 页";
    font-family: "Noto Sans CJK SC", sans-serif; font-size: 9pt; } }
* { box-sizing: border-box; }
body { font-family: "Noto Serif CJK SC", "Noto Sans CJK SC", "AR PL UMing CN", serif;
       font-size: 10pt; line-height: 1.3; color: #000; background: #fff; margin: 0 auto; max-width: 178mm; }
h1 { font-size: 18pt; text-align: center; margin: 0 0 6pt; letter-spacing: 2pt; }
h2 { font-size: 12pt; margin: 8pt 0 3pt; border-bottom: 0.6pt solid #000; break-after: avoid; }
h3 { font-size: 10.5pt; margin: 6pt 0 2pt; break-after: avoid; }
section.row { break-before: page; }
p.formula { text-align: center; margin: 4pt 0; }
p.formula-text { text-align: center; font-style: italic; margin: 2pt 0 4pt; }
img.formula { border: 1px solid #888; }
table { border-collapse: collapse; width: 100%; break-inside: avoid; margin: 2pt 0; }
table.sweep { break-inside: auto; }
th, td { border: 0.6pt solid #000; padding: 0.5pt 5pt; line-height: 1.2; text-align: left; vertical-align: top; }
th { background: #eee; }
td.value { text-align: right; font-family: "DejaVu Sans Mono", monospace; white-space: nowrap; }
table.project td:nth-child(odd), table.signatures td:nth-child(odd) { width: 16%; background: #f6f6f6; }
span.blank { display: inline-block; min-width: 30mm; }
p.note, p.basis { margin: 3pt 0; }
div.substituted { margin: 3pt 0; break-inside: avoid; }
p.equation { margin: 1pt 0 1pt 8pt; font-family: "Noto Sans CJK SC", "DejaVu Sans", sans-serif; }
p.label { margin: 3pt 0 1pt; }
div.warnings { border: 1.2pt solid #b00; padding: 3pt 6pt; margin: 4pt 0; break-inside: avoid; }
div.warnings p { margin: 1pt 0; }
p.warnings-title { font-weight: bold; color: #b00; }
div.invalid { border: 1.6pt double #b00; padding: 3pt 6pt; margin: 4pt 0; font-weight: bold; }
p.conclusion { font-weight: bold; margin: 5pt 0; padding: 2pt 0; border-top: 0.6pt solid #000; border-bottom: 0.6pt solid #000; }
div.chart { text-align: center; break-inside: avoid; }
div.chart svg { max-width: 100%; height: auto; }
p.footer { margin-top: 8pt; font-size: 8pt; color: #444; }
@media print { th, table.project td, table.signatures td { -webkit-print-color-adjust: exact; print-color-adjust: exact; } }
)";

// k counts from 0, so 0 gives 一 and 1 gives 二. An index past the table is held at the last entry,
// 十, so the lookup stays inside the array.
std::string_view chineseNumber(std::size_t k) {
  static constexpr std::string_view kNumbers[] = {"一", "二", "三", "四", "五",
                                                  "六", "七", "八", "九", "十"};
  return kNumbers[std::min<std::size_t>(k, std::size(kNumbers) - 1)];
}

std::string footer() {
  return "<p class=\"footer\">本计算书由 orvandel-cli " + std::string(kVersion) + " 生成。</p>\n";
}

// The given values of a case, the swept one aside.
std::string givenTable(const RowPlan& plan, std::span<const std::string> fields,
                       std::string_view swept) {
  std::string html = "<table>\n<tr><th>输入</th><th>名称</th><th>值</th></tr>\n";
  const auto header = plan.header();
  // fields runs parallel to the header, so k names the same column in both. A column counts as an
  // input when at least one method takes it directly or can derive an input from it, whichever
  // method the plan uses; other columns, such as project details, stay out of this table.
  for (std::size_t k = 0; k < header.size(); ++k) {
    const bool isInput = std::any_of(allMethods().begin(), allMethods().end(), [&](const auto& m) {
      return inputIndex(m, header[k]) >= 0 || isDerivationSource(m, header[k]);
    });
    if (!isInput || header[k] == swept) continue;
    html += "<tr><td>" + htmlEscaped(header[k]) + "</td><td>" +
            htmlEscaped(quantityTitle(header[k])) + "</td><td class=\"value\">" +
            htmlEscaped(fields[k]) + "</td></tr>\n";
  }
  return html + "</table>\n";
}

// The sections of one row: one method's calculation, or the comparison and
// each method's. Headings numbered from `first`; `prefix` for a batch row.
std::string rowSections(const RowPlan& plan, const RowResult& result, const RowReportFields& fields,
                        std::string_view prefix) {
  std::string html;
  // A plan with one method needs a run to read here, because front() on an empty list is
  // undefined. BatchSheet::add therefore handles a row with an unknown method itself and does not
  // call this function for it.
  if (plan.mode() != MethodMode::All) {
    const MethodRun& run = result.runs.front();
    if (run.outcome.status != CaseStatus::Computed) {
      return "<div class=\"invalid\">未计算：" + htmlEscaped(run.message) + "</div>\n";
    }
    return methodSection(run, fields, plan.adopt(), prefix);
  }
  // The prefix already ends in a dot for a batch row. For row 3 it is "3.", so the comparison is
  // headed "3.1" and the first method "3.2"; an empty prefix selects the Chinese numerals and h2
  // headings of a sheet with a single case.
  const std::string number = prefix.empty() ? std::string() : std::string(prefix);
  html += number.empty() ? "<h2>一、各方法结果对比</h2>\n"
                         : "<h3>" + number + "1 各方法结果对比</h3>\n";
  html += comparisonSection(result) + comparisonConclusion(result);
  // Starts at 1 because the comparison has taken the first heading: chineseNumber(1) is 二, and a
  // batch row's first method gets k + 1 = 2.
  std::size_t k = 1;
  for (const MethodRun& run : result.runs) {
    const std::string title(run.method->title);
    if (number.empty()) {
      html += "<h2>" + std::string(chineseNumber(k)) + "、" + htmlEscaped(title) + "</h2>\n";
    } else {
      html += "<h3>" + number + std::to_string(k + 1) + " " + htmlEscaped(title) + "</h3>\n";
    }
    // A method that failed keeps its heading and number and shows its message in place of the
    // calculation, so the methods after it are numbered as if it had succeeded.
    if (run.outcome.status != CaseStatus::Computed) {
      html += "<div class=\"invalid\">未计算：" + htmlEscaped(run.message) + "</div>\n";
    } else {
      // The numbering handed down ends in a dot, for example "2." for the first method of a single
      // case and "3.2." for the first method of batch row 3.
      html += methodSection(
          run, fields, plan.adopt(),
          (number.empty() ? std::to_string(k + 1) : number + std::to_string(k + 1)) + ".");
    }
    ++k;
  }
  return html;
}

std::string methodTitleOf(const RowPlan& plan, const RowResult& result) {
  // Decided by the mode before the runs are looked at, so a comparison has this title even when no
  // method ran. Otherwise an empty list of runs gives an empty title.
  if (plan.mode() == MethodMode::All) return "各方法对比";
  return result.runs.empty() ? std::string() : std::string(result.runs.front().method->title);
}

}  // namespace

// Only the title is escaped here. The body goes in as markup, so whoever builds it must pass each
// piece of user text through htmlEscaped first.
std::string sheetPage(std::string_view title, std::string_view body) {
  return "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
         htmlEscaped(title) + "</title>\n<style>" + std::string(kStyle) +
         "</style>\n</head>\n<body>\n" + std::string(body) + "</body>\n</html>\n";
}

// Puts the project block, the calculation, the signatures and the footer in that order. The empty
// prefix makes rowSections number its headings for a page with a single case.
std::string caseSheet(const RowPlan& plan, std::span<const std::string> fields,
                      const RowResult& result, std::string_view date) {
  const RowReportFields report = RowReportFields::of(plan.header(), fields);
  const std::string methodTitle = methodTitleOf(plan, result);
  const std::string title =
      plan.mode() == MethodMode::All ? "桥梁壅水计算书（各方法对比）" : methodTitle + "计算书";
  std::string body = "<h1>" + htmlEscaped(title) + "</h1>\n";
  body += projectBlock(report, methodTitle, date);
  body += rowSections(plan, result, report, "");
  body += signatureBlock(report) + footer();
  return sheetPage(title, body);
}

std::string sweepSheet(const RowPlan& plan, std::span<const std::string> fields,
                       const SweepChart& chart, std::string_view date) {
  const RowReportFields report = RowReportFields::of(plan.header(), fields);
  const bool all = plan.mode() == MethodMode::All;
  // The methods come from the chart, not from the plan. The list can be empty, which is why the
  // title and the conclusion below both have a fallback.
  const std::vector<const MethodDefinition*> methods = chart.methods();
  const std::string methodTitle =
      all ? std::string("各方法对比")
          : std::string(methods.empty() ? std::string_view() : methods.front()->title);
  const std::string title = methodTitle + "计算书（" + chart.variable() + " 变化）";
  std::string body = "<h1>" + htmlEscaped(title) + "</h1>\n";
  body += projectBlock(report, methodTitle, date);
  body += "<h2>一、固定的输入</h2>\n" + givenTable(plan, fields, chart.variable());
  body += "<h2>二、ΔZ 随 " + htmlEscaped(quantityTitle(chart.variable())) + " 的变化</h2>\n";
  body += sweepSection(chart);
  body += "<h2>三、结论</h2>\n";
  const auto& rows = chart.rows();
  std::string conclusion;
  for (const MethodDefinition* m : methods) {
    // The computed and adopted arrays of a chart row are indexed by the method's own index, not by
    // its position in the chart's list of methods.
    const std::size_t k = methodIndex(*m);
    // Starting from an inverted range lets the first finite value set both ends. If no value is
    // accepted, lo stays above hi, and the test below then reports that there is no valid result.
    double lo = INFINITY, hi = -INFINITY;
    for (const SweepChart::Row& r : rows) {
      if (!r.computed[k]) continue;
      // Rounds before comparing, so the range is taken over the values at the three decimals it is
      // printed with: 0.1234 and 0.1187 give 0.119～0.123. A value that is not finite is skipped,
      // as it would otherwise become an end of the range.
      const double v = roundToDecimals(r.adopted[k], 3);
      if (!std::isfinite(v)) continue;
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    conclusion += "<p class=\"conclusion\">结论：" + htmlEscaped(m->title) + "：";
    conclusion += lo <= hi ? "ΔZ 采用值在 " + fixedThreeDecimals(lo) + "～" +
                                 fixedThreeDecimals(hi) + " m 之间。"
                           : "没有有效结果。";
    conclusion += "</p>\n";
  }
  // Reached with an empty string only when the chart lists no methods, since the loop adds a
  // paragraph for each method even when it has no valid result.
  if (conclusion.empty()) conclusion = "<p class=\"conclusion\">结论：没有有效结果。</p>\n";
  body += conclusion + signatureBlock(report) + footer();
  return sheetPage(title, body);
}

// Adds a row to both parts of the report at once: a line in the summary table and a section of its
// own. Both carry the same running number, while `line` is the row's place in the input and is
// shown beside it.
bool BatchSheet::add(std::uint64_t line, std::span<const std::string> fields,
                     const RowResult& result) {
  // Checked before anything changes, so a refused row leaves the count, the summary and the
  // sections as they were and page() still gives a complete sheet.
  if (rows_ >= kMostSheetRows) return false;
  ++rows_;
  const RowReportFields report = RowReportFields::of(plan_->header(), fields);
  std::string value, notes;
  // A comparison shows the range across the methods, and only when a spread exists; a single
  // method shows its adopted value. If value stays empty, the summary prints a dash.
  if (plan_->mode() == MethodMode::All) {
    if (result.spread) {
      value = fixedThreeDecimals(result.spread->lowest) + "～" +
              fixedThreeDecimals(result.spread->highest);
    }
  } else if (!result.runs.empty()) {
    value = adoptedText(result.runs.front());
  }
  // Collects the messages and range checks of all runs into one cell, with a separator before
  // every entry but the first.
  for (const MethodRun& run : result.runs) {
    if (!run.message.empty()) notes += (notes.empty() ? "" : "；") + run.message;
    for (const RangeCheck* check : run.outcome.checks) {
      notes += (notes.empty() ? "" : "；") + std::string(check->text);
    }
  }
  // For an unknown method the explanation is the last cell of the result. It replaces whatever the
  // loop collected and is used again in the row's section below.
  if (result.unknownMethod) notes = result.cells.back();
  const std::string number = std::to_string(rows_);
  // Without a bridge name the section heading falls back to the line number, while the summary
  // leaves its name cell empty.
  const std::string bridge =
      report.fields[1].empty() ? "第 " + std::to_string(line) + " 行" : report.fields[1];
  summary_ += "<tr><td class=\"value\">" + number + "</td><td class=\"value\">" +
              std::to_string(line) + "</td><td>" + htmlEscaped(report.fields[1]) + "</td><td>" +
              htmlEscaped(report.fields[2]) + "</td><td>" +
              htmlEscaped(result.unknownMethod ? std::string("—") : methodTitleOf(*plan_, result)) +
              "</td><td class=\"value\">" + htmlEscaped(value.empty() ? "—" : value) + "</td><td>" +
              htmlEscaped(notes.empty() ? "无" : notes) + "</td></tr>\n";
  sections_ += "<section class=\"row\">\n<h2>" + number + "、" + htmlEscaped(bridge) + "（第 " +
               std::to_string(line) + " 行）</h2>\n";
  sections_ += projectBlock(report, methodTitleOf(*plan_, result), date_);
  // There is no method to calculate or compare here, so the section holds only the explanation
  // between the project block and the signatures.
  if (result.unknownMethod) {
    sections_ += "<div class=\"invalid\">未计算：" + htmlEscaped(notes) + "</div>\n";
  } else {
    sections_ += rowSections(*plan_, result, report, number + ".");
  }
  sections_ += signatureBlock(report) + "</section>\n";
  return true;
}

// Joins the parts gathered by add without changing them, so it can be called after any number of
// rows. summary_ holds bare table rows and needs the table opened and closed around it here.
std::string BatchSheet::page() const {
  const std::string title = "桥梁壅水计算书（批量）";
  std::string body = "<h1>" + title + "</h1>\n<p class=\"note\">日期：" + htmlEscaped(date_) +
                     "　共 " + std::to_string(rows_) + " 行</p>\n";
  body +=
      "<h2>汇总</h2>\n<table class=\"sweep\">\n<tr><th>序号</th><th>行</th><th>桥名</th>"
      "<th>桩号</th><th>计算方法</th><th>ΔZ 采用值（m）</th><th>检查与提示</th></tr>\n" +
      summary_ + "</table>\n";
  body += sections_ + footer();
  return sheetPage(title, body);
}

// Checks the request, builds a table with one case and a plan for it, computes the case once or
// once per swept value, and writes the files last. Each check returns before any output is opened,
// so a rejected request leaves existing files alone.
int runSheet(const SheetRequest& request, Console& console) {
  const auto fail = [&](const std::string& text, int status) {
    console.err.write("orvandel-cli: " + text + "\n");
    console.err.flush();
    return status;
  };
  const auto usage = [&](const std::string& text) {
    return fail(text + "（用 --help 查看用法）", kFailed);
  };
  if (!request.output) return usage("sheet 需要 -o FILE.html");
  // The word "all" is not looked up as a method; fixed stays null for it, and the mode passed to
  // the plan tells the two cases apart.
  const bool all = request.method == "all";
  const MethodDefinition* fixed = all ? nullptr : findMethod(request.method);
  // The root is adopted when --adopt is absent; any word other than root or window is refused.
  Adopt adopt = Adopt::Root;
  if (request.adopt && *request.adopt == "window") {
    adopt = Adopt::Window;
  } else if (request.adopt && *request.adopt != "root") {
    return usage("--adopt 应是 root 或 window：" + *request.adopt);
  }
  std::optional<Sweep> sweep;
  std::string error;
  if (request.vary) {
    sweep = parseSweep(*request.vary, error);
    if (!sweep) return usage(error);
    // A sweep includes both of its ends, so it has one value more than it has steps: 999 steps
    // fill the 1000 rows a sheet may hold, and 1000 steps would need 1001.
    if (sweep->steps > kMostSheetRows - 1) {
      return usage("计算书的 --vary 最多 " + std::to_string(kMostSheetRows - 1) + " 段（" +
                   std::to_string(kMostSheetRows) + " 行）");
    }
    // With one method the swept name must belong to that method, as an input or as a source for
    // deriving one. With "all" it is enough that some method knows it.
    const bool input = std::any_of(allMethods().begin(), allMethods().end(), [&](const auto& m) {
      return (all || &m == fixed) &&
             (inputIndex(m, sweep->name) >= 0 || isDerivationSource(m, sweep->name));
    });
    if (!input) return usage("--vary 的输入不属于 " + request.method + "：" + sweep->name);
  }
  if (request.chart && !sweep) return usage("--chart 需要 --vary");
  // The swept name is passed along so that the table has a column for it, which the loop below
  // fills in through sweepColumn.
  auto table = makeCaseTable(fixed, request.values, sweep ? &sweep->name : nullptr, error);
  if (!table) return usage(error);
  auto plan = RowPlan::make(table->header, all ? MethodMode::All : MethodMode::Fixed, fixed, error);
  if (!plan) return usage(all ? "没有一种方法的输入齐全" : error);
  plan->setAdopt(adopt);

  CaseWindowSystem ui;
  RowResult result;
  const std::string date = reportDate();
  std::string html;
  int status = kComputed;
  // Looks at the result of the latest run through a reference, so it must be called after each run
  // and before the next one overwrites the result. It gives the first run's message about text
  // that is not a number, worded with the option's name when the column is known.
  const auto notANumber = [&]() -> std::optional<std::string> {
    for (const MethodRun& run : result.runs) {
      if (run.outcome.status != CaseStatus::NotANumber) continue;
      return run.badColumn >= 0 ? RowPlan::notANumberMessage("--" + table->header[run.badColumn],
                                                             table->fields[run.badColumn])
                                : run.message;
    }
    return std::nullopt;
  };
  std::optional<SweepChart> chart;
  if (!sweep) {
    plan->run(table->fields, ui, result);
    if (const auto bad = notANumber()) return fail(*bad, kFailed);
    for (const MethodRun& run : result.runs) {
      if (run.outcome.status != CaseStatus::WindowMessage) continue;
      // Under "all" the method's name goes in front, since several methods may each show a message
      // for the same case.
      console.err.write((all ? std::string(run.method->name) + ": " : std::string()) +
                        run.outcome.message->title + ": " + run.outcome.message->text + "\n");
      status = kMessageShown;
    }
    console.err.flush();
    // A single method with a window message has nothing to put on a sheet, so no file is written.
    // A comparison goes on: its sheet shows the message under that method, and the status still
    // reports it.
    if (status == kMessageShown && !all) return status;
    if (all && result.runs.empty()) return usage("没有一种方法的输入齐全");
    html = caseSheet(*plan, table->fields, result, date);
  } else {
    chart.emplace(*plan, sweep->name);
    // Works on a copy, so table->fields keeps the case as given for sweepSheet while the swept
    // column changes from value to value.
    std::vector<std::string> row = table->fields;
    // Counts up to and including steps, so the end of the range is computed as well.
    for (std::uint32_t k = 0; k <= sweep->steps; ++k) {
      row[table->sweepColumn] = sweep->valueText(k);
      plan->run(row, ui, result);
      if (const auto bad = notANumber()) return fail(*bad, kFailed);
      // A window message does not end the sweep. It only marks the status, and the user is told
      // once after the loop instead of once for each value.
      if (result.windowMessage) status = kMessageShown;
      chart->add(parseNumber(row[table->sweepColumn]), result);
    }
    // When the swept input was also given a value of its own, that value is marked on the chart as
    // the design point. Without one the chart has no such mark.
    const auto given = std::find_if(request.values.begin(), request.values.end(),
                                    [&](const auto& v) { return v.first == sweep->name; });
    if (given != request.values.end()) chart->setDesignPoint(parseNumber(given->second));
    html = sweepSheet(*plan, table->fields, *chart, date);
    if (status == kMessageShown) {
      console.err.write("orvandel-cli: 有的值没有算出结果（窗口会显示提示），表中记为 —\n");
      console.err.flush();
    }
  }
  if (!writeWholeFile(*request.output, html, console.out, error)) return fail(error, kFailed);
  // The chart exists here because --chart without --vary was refused above. The sheet is written
  // first, so a failure with the chart leaves the finished sheet in place.
  if (request.chart && !writeWholeFile(*request.chart, chart->svg(), console.out, error)) {
    return fail(error, kFailed);
  }
  return status;
}

}  // namespace orvandel::cli
