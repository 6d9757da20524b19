// SPDX-License-Identifier: MIT
#include "cli/command_line.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "cli/calculation_sheet.h"
#include "cli/case_report.h"
#include "cli/case_table.h"
#include "cli/csv_reader.h"
#include "cli/csv_writer.h"
#include "cli/encoded_sink.h"
#include "cli/error_causes.h"
#include "cli/encoding_decider.h"
#include "cli/help_text.h"
#include "cli/local_date.h"
#include "cli/platform_files.h"
#include "cli/report_fields.h"
#include "cli/row_plan.h"
#include "cli/sweep.h"
#include "cli/sweep_chart.h"
#include "core/parse_number.h"

namespace orvandel::cli {

namespace {

constexpr std::string_view kProgram = "orvandel-cli";

enum class Format { Text, Csv, Json };

struct Options {
  std::string command;  // a method, "all", "batch" or "sheet"
  GivenValues values;   // --NAME VALUE, in order given
  std::optional<std::string> format, vary, output, method, file, adopt, chart, sheet;
  bool excel = false;
};

void reportError(Console& console, std::string_view text) {
  console.err.write(std::string(kProgram) + ": " + std::string(text) + "\n");
  console.err.flush();
}

int usageError(Console& console, std::string_view text) {
  reportError(console, std::string(text) + "（用 --help 查看用法）");
  return kFailed;
}

// An input of the method (of any method for "all"), or a quantity of the
// crossing that one of its inputs is derived from.
bool isInputOption(std::string_view command, std::string_view name) {
  for (const MethodDefinition& m : allMethods()) {
    if (command != "all" && command != "batch" && m.name != command) continue;
    if (inputIndex(m, name) >= 0 || isDerivationSource(m, name)) return true;
  }
  return false;
}

// What a report says beside the numbers: --project …, --source-Q ….
bool isReportOption(std::string_view command, std::string_view name) {
  if (const auto field = reportFieldIndex(name)) return allReportFields()[*field].option == name;
  const auto input = sourceOf(name);
  return input && name.starts_with("source-") && isInputOption(command, *input);
}

// Nothing after a usage error, which has been reported.
std::optional<Options> parseOptions(std::span<const std::string> args, Console& console) {
  Options options;
  options.command = args[0];
  const bool batch = options.command == "batch";
  const bool sheet = options.command == "sheet";
  std::size_t k = 1;
  if ((batch || sheet) && k < args.size() && args[k] == "--") ++k;
  if (batch || sheet) {
    if (k >= args.size()) {
      usageError(console, batch ? "batch 缺少文件名" : "sheet 缺少计算方法");
      return std::nullopt;
    }
    (batch ? options.file : options.method) = args[k++];
    if (sheet && *options.method != "all" && findMethod(*options.method) == nullptr) {
      usageError(console, "未知的计算方法：" + *options.method);
      return std::nullopt;
    }
  } else if (options.command != "all" && findMethod(options.command) == nullptr) {
    usageError(console, "未知的计算方法或命令：" + options.command);
    return std::nullopt;
  }
  const std::string_view inputsOf = sheet ? std::string_view(*options.method) : options.command;
  for (; k < args.size(); ++k) {
    const std::string& arg = args[k];
    std::string name;
    std::optional<std::string> value;
    if (arg == "--") {
      // The options end here, and nothing may follow them.
      if (k + 1 < args.size()) {
        usageError(console, "多余的参数：" + args[k + 1]);
        return std::nullopt;
      }
      break;
    }
    if (arg == "-o") {
      name = "-o";
    } else if (arg.starts_with("--") && arg.size() > 2) {
      const std::size_t equals = arg.find('=');
      name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
      if (equals != std::string::npos) value = arg.substr(equals + 1);
    } else {
      usageError(console, "多余的参数：" + arg);
      return std::nullopt;
    }
    if (name == "excel" && !sheet && !value) {
      options.excel = true;
      continue;
    }
    const bool known =
        name == "vary" || name == "adopt" || (name == "format" && !batch && !sheet) ||
        (name == "-o" && (batch || sheet)) || (name == "method" && batch) ||
        (name == "sheet" && batch) || (name == "chart" && !batch) ||
        (sheet && isReportOption(inputsOf, name)) || (!batch && isInputOption(inputsOf, name));
    const std::string shown = name == "-o" ? name : "--" + name;
    if (!known) {
      usageError(console, "未知的选项：" + shown);
      return std::nullopt;
    }
    if (!value) {
      if (k + 1 >= args.size()) {
        usageError(console, "选项 " + shown + " 缺少值");
        return std::nullopt;
      }
      value = args[++k];  // the next word, even when it starts with "-"
    }
    std::optional<std::string>* slot = name == "vary"     ? &options.vary
                                       : name == "format" ? &options.format
                                       : name == "-o"     ? &options.output
                                       : name == "method" ? &options.method
                                       : name == "adopt"  ? &options.adopt
                                       : name == "chart"  ? &options.chart
                                       : name == "sheet"  ? &options.sheet
                                                          : nullptr;
    if (slot == nullptr) {
      const bool repeated = std::any_of(options.values.begin(), options.values.end(),
                                        [&](const auto& v) { return v.first == name; });
      if (repeated) {
        usageError(console, "选项 " + shown + " 给出了两次");
        return std::nullopt;
      }
      options.values.emplace_back(name, *value);
    } else if (*slot) {
      usageError(console, "选项 " + shown + " 给出了两次");
      return std::nullopt;
    } else {
      *slot = *value;
    }
  }
  return options;
}

// The rows of one line of fields: itself, or one per value of the sweep.
template <typename Each>
bool forEachSweptRow(std::vector<std::string>& fields, int sweepColumn,
                     const std::optional<Sweep>& sweep, Each each) {
  if (!sweep) return each(fields);
  for (std::uint32_t k = 0; k <= sweep->steps; ++k) {
    fields[sweepColumn] = sweep->valueText(k);
    if (!each(fields)) return false;
  }
  return true;
}

bool isAnyInput(std::string_view name) { return isInputOption("all", name); }

// --adopt root|window; false after the usage error.
bool parseAdopt(const std::optional<std::string>& text, Adopt& adopt, Console& console) {
  if (!text || *text == "root") {
    adopt = Adopt::Root;
  } else if (*text == "window") {
    adopt = Adopt::Window;
  } else {
    usageError(console, "--adopt 应是 root 或 window：" + *text);
    return false;
  }
  return true;
}

// One case (or a sweep of it) as a table of one row.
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
  const MethodDefinition* fixed = all ? nullptr : findMethod(options.command);
  Adopt adopt = Adopt::Root;
  if (!parseAdopt(options.adopt, adopt, console)) return kFailed;
  if (options.chart && !sweep) return usageError(console, "--chart 需要 --vary");

  std::string error;
  std::optional<CaseTable> table =
      makeCaseTable(fixed, options.values, sweep ? &sweep->name : nullptr, error);
  if (!table) return usageError(console, error);
  std::vector<std::string>& header = table->header;
  std::vector<std::string>& fields = table->fields;
  auto plan = RowPlan::make(header, all ? MethodMode::All : MethodMode::Fixed, fixed, error);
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
    if (!all) line.insert(line.begin(), "method");
    line.insert(line.end(), plan->outputColumns().begin(), plan->outputColumns().end());
    csv.record(std::span<const std::string>(line));
  }
  if (format == Format::Json && sweep) console.out.write("[\n");
  forEachSweptRow(fields, sweepColumn, sweep, [&](std::vector<std::string>& row) {
    plan->run(row, ui, result);
    const bool failed = result.notANumber || result.windowMessage;
    if (!sweep && result.notANumber) {
      for (const MethodRun& run : result.runs) {
        if (run.outcome.status != CaseStatus::NotANumber) continue;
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
    const auto given = std::find_if(options.values.begin(), options.values.end(),
                                    [&](const auto& v) { return v.first == sweep->name; });
    if (given != options.values.end()) chart.setDesignPoint(parseNumber(given->second));
    if (!writeWholeFile(*options.chart, chart.svg(), console.out, error)) {
      reportError(console, error);
      return kFailed;
    }
  }
  if (sweep && status == kMessageShown) {
    reportError(console, "有的行没有算出结果，见各行的 message");
  }
  if (!console.out.flush()) {
    reportError(console, standardOutputFailure(console.out.errorNumber()));
    return kFailed;
  }
  console.err.flush();
  return status;
}

struct BatchSummary {
  std::uint64_t rows = 0, notANumber = 0, messages = 0;
  std::uint64_t firstNotANumber = 0, firstMessage = 0;
};

int runBatch(const Options& options, Console& console) {
  std::optional<Sweep> sweep;
  if (options.vary) {
    std::string error;
    sweep = parseSweep(*options.vary, error);
    if (!sweep) return usageError(console, error);
    if (!isAnyInput(sweep->name)) return usageError(console, "--vary 的输入未知：" + sweep->name);
  }
  MethodMode mode = MethodMode::PerRow;
  const MethodDefinition* fixed = nullptr;
  if (options.method) {
    if (*options.method == "all") {
      mode = MethodMode::All;
    } else {
      fixed = findMethod(*options.method);
      if (fixed == nullptr) return usageError(console, "未知的计算方法：" + *options.method);
      mode = MethodMode::Fixed;
    }
  }
  const std::string& path = *options.file;
  std::FILE* file = nullptr;
  std::optional<FileSource> fileSource;
  if (path != "-") {
    std::string error;
    file = openInputFile(path, error);
    if (file == nullptr) {
      reportError(console, error);
      return kFailed;
    }
    fileSource.emplace(file);
  }
  struct Closer {
    std::FILE* f;
    void close() {
      if (f != nullptr) std::fclose(f);
      f = nullptr;
    }
    ~Closer() { close(); }
  } closer{file};
  ByteSource& source = fileSource ? static_cast<ByteSource&>(*fileSource) : console.in;
  const std::string name = path == "-" ? std::string("标准输入") : path;
  const auto fileError = [&](std::string_view text) {
    reportError(console, name + "：" + std::string(text));
    return kFailed;
  };

  CsvReader reader(source);
  // A file is read ahead for the bytes that decide its encoding, so that
  // nothing is written before it is known.
  if (file != nullptr && isRegularFile(file)) reader.tellVerdict(scanFileEncoding(file));
  if (!reader.start()) return fileError(reader.error());
  std::optional<CsvRecord> headerRecord = reader.next();
  if (!headerRecord) {
    return fileError(reader.error().empty() ? "文件没有表头行" : reader.error());
  }
  std::vector<std::string> header = std::move(headerRecord->fields);
  const std::size_t fieldsRead = header.size();
  int sweepColumn = -1;
  if (sweep) {
    const auto it = std::find_if(header.begin(), header.end(), [&](const std::string& h) {
      return trimmedName(h) == sweep->name;
    });
    sweepColumn = static_cast<int>(it - header.begin());
    if (it == header.end()) header.push_back(sweep->name);
  }
  std::string error;
  auto plan = RowPlan::make(header, mode, fixed, error);
  if (!plan) return fileError("表头有误：" + error);
  Adopt adopt = Adopt::Root;
  if (!parseAdopt(options.adopt, adopt, console)) return kFailed;
  plan->setAdopt(adopt);
  std::optional<BatchSheet> sheet;
  if (options.sheet) sheet.emplace(*plan, reportDate());

  // -o - is standard output; NUL on Windows takes everything and keeps
  // nothing.
  std::optional<ReplacingFile> outputFile;
  DiscardingSink discarded;
  const bool toFile = options.output && *options.output != "-";
  const bool discarding = toFile && isDiscardingPath(*options.output);
  if (toFile && !discarding) {
    outputFile.emplace();
    if (!outputFile->open(*options.output, error)) {
      reportError(console, error);
      return kFailed;
    }
  }
  ByteSink& out = outputFile ? outputFile->sink() : discarding ? discarded : console.out;
  // The output in the input's encoding and mark; --excel is UTF-8 with a
  // mark whatever the input.
  const auto formOf = [](FileEncoding encoding) {
    switch (encoding) {
      case FileEncoding::Gbk: return EncodedSink::Form::Gbk;
      case FileEncoding::Undecided: return EncodedSink::Form::Undecided;
      default: return EncodedSink::Form::Utf8;
    }
  };
  EncodedSink encoded(out, options.excel ? EncodedSink::Form::Utf8 : formOf(reader.encoding()));
  CsvWriter csv(encoded, options.excel, reader.encoding() == FileEncoding::Utf8WithBom);
  bool written = csv.begin() &&
                 csv.record(header, plan->outputColumns(), plan->cellInPlace(), plan->addedCells());
  if (!plan->replacedColumns().empty()) {
    std::string names;
    for (const std::string& column : plan->replacedColumns()) {
      if (!names.empty()) names += "、";
      names += column;
    }
    reportError(console, "输入中已有的结果列在原位置更新：" + names);
  }
  const std::vector<std::string> noCells(plan->outputColumns().size());

  CaseWindowSystem ui;
  RowResult result;
  BatchSummary summary;
  int status = kComputed;
  std::string fatal;
  CsvRecord current;
  CsvRecord* record = &current;
  while (written && fatal.empty()) {
    if (!reader.next(current)) break;
    if (encoded.form() == EncodedSink::Form::Undecided &&
        reader.encoding() != FileEncoding::Undecided) {
      written = encoded.decide(formOf(reader.encoding()));
    }
    if (record->fields.size() != fieldsRead) {
      fatal = "第 " + std::to_string(record->line) + " 行有 " +
              std::to_string(record->fields.size()) + " 个字段，表头有 " +
              std::to_string(fieldsRead) + " 个";
      break;
    }
    // Excel writes a row of empty cells where a row was cleared.
    if (std::all_of(record->fields.begin(), record->fields.end(),
                    [](const std::string& f) { return f.empty(); })) {
      if (sweep && sweepColumn == static_cast<int>(fieldsRead)) record->fields.emplace_back();
      written = csv.record(record->fields, noCells, plan->cellInPlace(), plan->addedCells());
      continue;
    }
    if (sweep && sweepColumn == static_cast<int>(fieldsRead)) record->fields.emplace_back();
    forEachSweptRow(record->fields, sweepColumn, sweep, [&](std::vector<std::string>& row) {
      plan->run(row, ui, result);
      if (!result.fatal.empty()) {
        fatal = "第 " + std::to_string(record->line) + " 行：" + result.fatal;
        return false;
      }
      ++summary.rows;
      if (result.notANumber || result.unknownMethod) {
        if (summary.notANumber++ == 0) summary.firstNotANumber = record->line;
      }
      if (result.windowMessage) {
        if (summary.messages++ == 0) summary.firstMessage = record->line;
      }
      written = csv.record(row, result.cells, plan->cellInPlace(), plan->addedCells());
      if (sheet && !sheet->add(record->line, row, result)) {
        fatal = "计算书最多 " + std::to_string(kMostSheetRows) + " 行，第 " +
                std::to_string(record->line) + " 行超出";
        return false;
      }
      return written;
    });
  }
  if (fatal.empty() && !reader.error().empty()) fatal = reader.error();
  // Read to the end with nothing that decides: ASCII, written as UTF-8.
  if (written) written = encoded.decide(EncodedSink::Form::Utf8);
  if (!written || !encoded.flush()) {
    if (outputFile) {
      // The cause, as the file's own commit reports it.
      outputFile->commit(error);
      reportError(console, error.empty() ? "无法写入 " + *options.output : error);
    } else {
      reportError(console, standardOutputFailure(out.errorNumber()));
    }
    return kFailed;
  }
  if (!fatal.empty()) return fileError(fatal);
  if (summary.notANumber > 0) {
    status = kMessageShown;
    reportError(console, std::to_string(summary.notANumber) + " 行的值有误（首个在第 " +
                             std::to_string(summary.firstNotANumber) + " 行），见该行的 message");
  }
  if (summary.messages > 0) {
    status = kMessageShown;
    reportError(console, std::to_string(summary.messages) + " 行窗口会显示提示（首个在第 " +
                             std::to_string(summary.firstMessage) + " 行），见该行的 message");
  }
  // Windows replaces no file that is still open, and the input may be the
  // output itself.
  closer.close();
  if (outputFile && !outputFile->commit(error)) {
    reportError(console, error);
    return kFailed;
  }
  if (sheet && !writeWholeFile(*options.sheet, sheet->page(), console.out, error)) {
    reportError(console, error);
    return kFailed;
  }
  return status;
}

}  // namespace

int runCommandLine(std::span<const std::string> args, Console& console) {
  if (args.empty()) return usageError(console, "缺少计算方法");
  const auto show = [&](const std::string& text) {
    console.out.write(text);
    return console.out.flush() ? kComputed : kFailed;
  };
  const bool help = args[0] == "--help" || args[0] == "-h";
  if (help || args[0] == "--version") {
    if (args.size() > 1) return usageError(console, "多余的参数：" + args[1]);
    return show(help ? helpText() : versionText());
  }
  // METHOD --help: that method's part of the help.
  if (args.size() >= 2 && (args[1] == "--help" || args[1] == "-h")) {
    if (args.size() > 2) return usageError(console, "多余的参数：" + args[2]);
    if (const MethodDefinition* m = findMethod(args[0])) return show(methodHelpText(*m));
    if (args[0] == "all" || args[0] == "batch" || args[0] == "sheet") return show(helpText());
  }
  const std::optional<Options> options = parseOptions(args, console);
  if (!options) return kFailed;
  if (options->command == "batch") return runBatch(*options, console);
  if (options->command == "sheet") {
    return runSheet({*options->method, options->values, options->vary, options->output,
                     options->adopt, options->chart},
                    console);
  }
  return runOneCase(*options, console);
}

}  // namespace orvandel::cli
