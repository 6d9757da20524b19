// SPDX-License-Identifier: MIT
#include "cli/one_case_command.h"

#include <algorithm>
#include <vector>

#include "cli/case_report.h"
#include "cli/command_line.h"
#include "cli/csv_writer.h"
#include "cli/error_causes.h"
#include "cli/platform_files.h"
#include "cli/program_errors.h"
#include "cli/row_plan.h"
#include "cli/sweep_chart.h"
#include "cli/swept_rows.h"
#include "core/parse_number.h"

namespace orvandel::cli {

namespace {

// Runs one case, or a sweep of one input, and writes it as text, CSV or JSON. The options are
// checked first and turned into a table of fields and a RowPlan, so usage errors are found before
// any result is written. Each row then goes through the plan, the output format and, in a sweep,
// the chart. The status gathered along the way is returned only after the chart is written and
// standard output flushed, since either can still fail the run.
enum class Format { Text, Csv, Json };

}  // namespace

int runOneCase(const Options& options, Console& console) {
  Format format = Format::Text;
  if (options.format) {
    if (*options.format == "text") {
      format = Format::Text;
    } else if (*options.format == "csv") {
      format = Format::Csv;
    } else if (*options.format == "json") {
      format = Format::Json;
    } else {
      return usageError(console, "未知的输出格式：" + *options.format);
    }
  }
  // --excel is CSV for Excel, and CSV unless told otherwise.
  if (options.excel) {
    // Tests options.format as well, because format is Text both when the user asked for text and
    // when no format was given; only the first conflicts with --excel.
    if (options.format && format != Format::Csv) {
      return usageError(console, "--excel 只用于 CSV 输出");
    }
    format = Format::Csv;
  }
  std::optional<Sweep> sweep;
  if (options.vary) {
    std::string error;
    sweep = parseSweep(*options.vary, error);
    if (!sweep) return usageError(console, error);
    if (!isInputOption(options.command, sweep->name)) {
      return usageError(console, "--vary 的输入不属于 " + options.command + "：" + sweep->name);
    }
  }
  const bool all = options.command == "all";
  // Null stands for all methods. Any other command must name a method, because the CSV rows read
  // fixed->name.
  const MethodDefinition* fixed = all ? nullptr : findMethod(options.command);
  Adopt adopt = Adopt::Root;
  if (!parseAdopt(options.adopt, adopt, console)) return kFailed;
  if (options.chart && !sweep) return usageError(console, "--chart 需要 --vary");

  std::string error;
  std::optional<CaseTable> table =
      makeCaseTable(fixed, options.values, sweep ? &sweep->name : nullptr, error);
  if (!table) return usageError(console, error);
  // These references point into table, which has to outlive the rows below.
  std::vector<std::string>& header = table->header;
  std::vector<std::string>& fields = table->fields;
  auto plan = RowPlan::make(header, all ? MethodMode::All : MethodMode::Fixed, fixed, error);
  // With all, the plan's own error is replaced by one that speaks of the methods together.
  if (!plan) return usageError(console, all ? "没有一种方法的输入齐全" : error);
  plan->setAdopt(adopt);
  const int sweepColumn = table->sweepColumn;
  SweepChart chart(*plan, sweep ? sweep->name : std::string());

  CaseWindowSystem ui;
  RowResult result;
  CsvWriter csv(console.out, options.excel);
  std::vector<std::string> line;
  int status = kComputed;
  bool firstRow = true;
  if (format == Format::Csv) {
    csv.begin();
    line = header;
    // The method column exists only for a single method. Rows are assembled in the same order
    // below, method, inputs, outputs, and both places must change together.
    if (!all) line.insert(line.begin(), "method");
    line.insert(line.end(), plan->outputColumns().begin(), plan->outputColumns().end());
    csv.record(std::span<const std::string>(line));
  }
  // A sweep in JSON is one array: this bracket, rows parted by commas, and the closing bracket
  // after the loop. A single case is a bare object.
  if (format == Format::Json && sweep) console.out.write("[\n");
  forEachSweptRow(fields, sweepColumn, sweep, [&](std::vector<std::string>& row) {
    plan->run(row, ui, result);
    const bool failed = result.notANumber || result.windowMessage;
    // A single case with an unreadable value stops here, before its row is written. In a sweep the
    // row is kept and only affects the status.
    if (!sweep && result.notANumber) {
      for (const MethodRun& run : result.runs) {
        // Only the first such run is reported, as with all the same bad value may trouble several
        // methods.
        if (run.outcome.status != CaseStatus::NotANumber) continue;
        // With a known column the message names the option as typed and its value; otherwise the
        // run's own message is used.
        reportError(console, run.badColumn >= 0
                                 ? RowPlan::notANumberMessage("--" + header[run.badColumn],
                                                              row[run.badColumn])
                                 : run.message);
        break;
      }
      status = kFailed;
      return false;
    }
    if (sweep) chart.add(parseNumber(row[sweepColumn]), result);
    // Later rows never reset this, so one failed row in a sweep decides the status.
    if (failed) status = kMessageShown;
    switch (format) {
      case Format::Text:
        if (!firstRow) console.out.write("\n");
        if (sweep) console.out.write("—— " + sweep->name + " = " + row[sweepColumn] + " ——\n");
        console.out.write(textReport(*plan, row, result));
        break;
      case Format::Csv:
        line = row;
        if (!all) line.insert(line.begin(), std::string(fixed->name));
        line.insert(line.end(), result.cells.begin(), result.cells.end());
        csv.record(std::span<const std::string>(line));
        break;
      case Format::Json:
        if (!firstRow) console.out.write(",\n");
        console.out.write(jsonReport(*plan, row, result));
        if (!sweep) console.out.write("\n");
        break;
    }
    firstRow = false;
    // One case shows its window's message as the window would.
    if (!sweep) {
      // Goes to standard error, so the result on standard output stays clear of it; with all, the
      // method's name tells the messages apart.
      for (const MethodRun& run : result.runs) {
        if (run.outcome.message) {
          const std::string prefix = all ? std::string(run.method->name) + ": " : std::string();
          console.err.write(prefix + run.message + "\n");
        }
      }
    }
    return true;
  });
  if (format == Format::Json && sweep && status != kFailed) console.out.write("\n]\n");
  if (options.chart && status != kFailed) {
    // The swept input may also have been given a value of its own, which then becomes the chart's
    // design point. Reading sweep is sound here because --chart without --vary was refused above.
    const auto given = std::find_if(options.values.begin(), options.values.end(),
                                    [&](const auto& v) { return v.first == sweep->name; });
    if (given != options.values.end()) chart.setDesignPoint(parseNumber(given->second));
    // A chart path of "-" sends the SVG to standard output, after the rows.
    if (!writeWholeFile(*options.chart, chart.svg(), console.out, error)) {
      reportError(console, error);
      return kFailed;
    }
  }
  // Said once for the whole sweep, since the rows carry their own messages.
  if (sweep && status == kMessageShown) {
    reportError(console, "有的行没有算出结果，见各行的 message");
  }
  // The results of the writes above are not looked at, so this flush is where a full disk or
  // closed pipe turns a computed run into a failed one.
  if (!console.out.flush()) {
    reportError(console, standardOutputFailure(console.out.errorNumber()));
    return kFailed;
  }
  console.err.flush();
  return status;
}

}  // namespace orvandel::cli
