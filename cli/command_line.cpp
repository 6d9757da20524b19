// SPDX-License-Identifier: MIT
#include "cli/command_line.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "cli/calculation_sheet.h"
#include "cli/case_report.h"
#include "cli/csv_reader.h"
#include "cli/csv_writer.h"
#include "cli/help_text.h"
#include "cli/platform_files.h"
#include "cli/row_plan.h"
#include "cli/sweep.h"

namespace orvandel::cli {

namespace {

constexpr std::string_view kProgram = "orvandel-cli";

enum class Format { Text, Csv, Json };

struct Options {
  std::string command;                                      // a method, "all", "batch" or "sheet"
  std::vector<std::pair<std::string, std::string>> values;  // --NAME VALUE, in order given
  std::optional<std::string> format, vary, output, method, file;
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

bool isInputOption(std::string_view command, std::string_view name) {
  for (const MethodDefinition& m : allMethods()) {
    if (command != "all" && command != "batch" && m.name != command) continue;
    if (inputIndex(m, name) >= 0) return true;
  }
  return false;
}

// Nothing after a usage error, which has been reported.
std::optional<Options> parseOptions(std::span<const std::string> args, Console& console) {
  Options options;
  options.command = args[0];
  const bool batch = options.command == "batch";
  const bool sheet = options.command == "sheet";
  std::size_t k = 1;
  if (batch || sheet) {
    if (k >= args.size()) {
      usageError(console, batch ? "batch 缺少文件名" : "sheet 缺少计算方法");
      return std::nullopt;
    }
    (batch ? options.file : options.method) = args[k++];
    if (sheet && findMethod(*options.method) == nullptr) {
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
    if (name == "excel" && batch && !value) {
      options.excel = true;
      continue;
    }
    const bool known = name == "vary" || (name == "format" && !batch && !sheet) ||
                       (name == "-o" && (batch || sheet)) || (name == "method" && batch) ||
                       (!batch && isInputOption(inputsOf, name));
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

  // The given inputs, in the box order of the methods.
  std::vector<std::string> header, fields;
  const auto addInput = [&](std::string_view name) {
    if (std::find(header.begin(), header.end(), name) != header.end()) return;
    const auto given = std::find_if(options.values.begin(), options.values.end(),
                                    [&](const auto& v) { return v.first == name; });
    const bool swept = sweep && sweep->name == name;
    if (given == options.values.end() && !swept) return;
    header.emplace_back(name);
    fields.push_back(given != options.values.end() ? given->second : std::string());
  };
  if (fixed != nullptr) {
    for (const InputDefinition& in : fixed->inputs) {
      if (!initialText(*fixed, in) && !(sweep && sweep->name == in.option) &&
          std::none_of(options.values.begin(), options.values.end(),
                       [&](const auto& v) { return v.first == in.option; })) {
        return usageError(console,
                          std::string(fixed->name) + " 缺少选项 --" + std::string(in.option));
      }
      addInput(in.option);
    }
  } else {
    // Side by side: the inputs in the order given.
    for (const auto& value : options.values) addInput(value.first);
    if (sweep) addInput(sweep->name);
  }
  std::string error;
  const auto plan = RowPlan::make(header, all ? MethodMode::All : MethodMode::Fixed, fixed, error);
  if (!plan) return usageError(console, all ? "没有一种方法的输入齐全" : error);
  const int sweepColumn =
      sweep
          ? static_cast<int>(std::find(header.begin(), header.end(), sweep->name) - header.begin())
          : -1;

  CaseWindowSystem ui;
  RowResult result;
  CsvWriter csv(console.out, false);
  std::vector<std::string> line;
  int status = kComputed;
  bool firstRow = true;
  if (format == Format::Csv) {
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
        if (run.outcome.status == CaseStatus::NotANumber) {
          const std::string_view option = run.method->inputs[run.outcome.badInput].option;
          reportError(console, RowPlan::notANumberMessage("--" + std::string(option),
                                                          *run.values[run.outcome.badInput]));
          break;
        }
      }
      status = kFailed;
      return false;
    }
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
  if (sweep && status == kMessageShown) {
    reportError(console, "有的行没有算出结果，见各行的 message");
  }
  if (!console.out.flush()) {
    reportError(console, "无法写入标准输出");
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
    file = openInputFile(path);
    if (file == nullptr) {
      reportError(console, "无法打开文件 " + path);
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
  if (!reader.start()) return fileError(reader.error());
  std::optional<CsvRecord> headerRecord = reader.next();
  if (!headerRecord) {
    return fileError(reader.error().empty() ? "文件没有表头行" : reader.error());
  }
  std::vector<std::string> header = std::move(headerRecord->fields);
  const std::size_t fieldsRead = header.size();
  int sweepColumn = -1;
  if (sweep) {
    const auto it = std::find(header.begin(), header.end(), sweep->name);
    sweepColumn = static_cast<int>(it - header.begin());
    if (it == header.end()) header.push_back(sweep->name);
  }
  std::string error;
  const auto plan = RowPlan::make(header, mode, fixed, error);
  if (!plan) return fileError("表头有误：" + error);

  std::optional<ReplacingFile> outputFile;
  if (options.output) {
    outputFile.emplace();
    if (!outputFile->open(*options.output, error)) {
      reportError(console, error);
      return kFailed;
    }
  }
  ByteSink& out = outputFile ? outputFile->sink() : console.out;
  CsvWriter csv(out, options.excel);
  bool written = csv.begin() && csv.record(header, plan->outputColumns());

  CaseWindowSystem ui;
  RowResult result;
  BatchSummary summary;
  int status = kComputed;
  std::string fatal;
  CsvRecord current;
  CsvRecord* record = &current;
  while (written && fatal.empty()) {
    if (!reader.next(current)) break;
    if (record->fields.size() != fieldsRead) {
      fatal = "第 " + std::to_string(record->line) + " 行有 " +
              std::to_string(record->fields.size()) + " 个字段，表头有 " +
              std::to_string(fieldsRead) + " 个";
      break;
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
      written = csv.record(row, result.cells);
      return written;
    });
  }
  if (fatal.empty() && !reader.error().empty()) fatal = reader.error();
  if (!written || !out.flush()) {
    reportError(console, options.output ? "无法写入 " + *options.output : "无法写入标准输出");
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
  return status;
}

}  // namespace

int runCommandLine(std::span<const std::string> args, Console& console) {
  if (args.empty()) return usageError(console, "缺少计算方法");
  if (args[0] == "--help" || args[0] == "-h") {
    console.out.write(helpText());
    return console.out.flush() ? kComputed : kFailed;
  }
  if (args[0] == "--version") {
    console.out.write(versionText());
    return console.out.flush() ? kComputed : kFailed;
  }
  const std::optional<Options> options = parseOptions(args, console);
  if (!options) return kFailed;
  if (options->command == "batch") return runBatch(*options, console);
  if (options->command == "sheet")
    return runSheet(*options->method, options->values, options->output, console);
  return runOneCase(*options, console);
}

}  // namespace orvandel::cli
