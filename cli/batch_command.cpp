// SPDX-License-Identifier: MIT
#include "cli/batch_command.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "cli/calculation_sheet.h"
#include "cli/command_line.h"
#include "cli/csv_reader.h"
#include "cli/csv_writer.h"
#include "cli/encoded_sink.h"
#include "cli/encoding_decider.h"
#include "cli/error_causes.h"
#include "cli/local_date.h"
#include "cli/platform_files.h"
#include "cli/program_errors.h"
#include "cli/row_plan.h"
#include "cli/swept_rows.h"

namespace orvandel::cli {

namespace {

// Computes a result for each row of a CSV file, or of standard input, and writes the rows back
// with the result columns filled in, optionally repeating a row over a range of values and
// collecting a calculation sheet. The options and the header are settled into a plan before the
// output is opened; then records stream one at a time from the reader through the plan to the CSV
// writer and its encoding sink. Two variables steer the loop: a write failure clears `written`,
// and a bad record fills `fatal`. The counts gathered per row decide the final status, and the
// output file is committed near the end, once the input is closed.
struct BatchSummary {
  std::uint64_t rows = 0, notANumber = 0, messages = 0;
  std::uint64_t firstNotANumber = 0, firstMessage = 0;
};

bool isAnyInput(std::string_view name) { return isInputOption("all", name); }

}  // namespace

// Needs `options.file` to be set, since it is dereferenced unchecked. Errors in the options
// themselves return through usageError before any file is opened; later failures return kFailed.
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
  // close() clears the pointer, so the explicit close before the commit and the destructor on an
  // early return cannot close the same file twice. The pointer is null for standard input, which
  // stays open.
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
  // The width of the records as read, taken before a swept column may be appended. With a header
  // of 2 columns and a sweep over a third, this stays 2, sweepColumn becomes 2 and the header
  // grows to 3.
  const std::size_t fieldsRead = header.size();
  int sweepColumn = -1;
  if (sweep) {
    const auto it = std::find_if(header.begin(), header.end(), [&](const std::string& h) {
      return trimmedName(h) == sweep->name;
    });
    // Computed before push_back, which may invalidate the iterator. When the name is not found,
    // the distance equals fieldsRead, which is the index the appended column gets.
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
  // One empty cell per output column, so that a blank row keeps the same columns as the computed
  // ones.
  const std::vector<std::string> noCells(plan->outputColumns().size());

  CaseWindowSystem ui;
  RowResult result;
  BatchSummary summary;
  int status = kComputed;
  std::string fatal;
  CsvRecord current;
  CsvRecord* record = &current;
  while (written && fatal.empty()) {
    // False both at the end of the input and on a read error; reader.error() tells them apart
    // after the loop.
    if (!reader.next(current)) break;
    // A stream that is not scanned ahead may reveal its encoding at a later record, so the sink is
    // told before that record is written.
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
    // The record gets an empty cell for the appended column, so its fields line up with the header
    // the plan was made from.
    if (sweep && sweepColumn == static_cast<int>(fieldsRead)) record->fields.emplace_back();
    // Returning false ends the sweep of this record; the outer loop then stops on `fatal` or
    // `written`.
    forEachSweptRow(record->fields, sweepColumn, sweep, [&](std::vector<std::string>& row) {
      plan->run(row, ui, result);
      if (!result.fatal.empty()) {
        fatal = "第 " + std::to_string(record->line) + " 行：" + result.fatal;
        return false;
      }
      ++summary.rows;
      // Counts are per computed row, not per record: a record swept over 3 values that are all bad
      // adds 3, while the first line is kept from the first of them. One row can count in both
      // tallies.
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
  // An error already found in a row takes precedence over the reader's.
  if (fatal.empty() && !reader.error().empty()) fatal = reader.error();
  // Read to the end with nothing that decides: ASCII, written as UTF-8.
  if (written) written = encoded.decide(EncodedSink::Form::Utf8);
  // Flushed before `fatal` is reported, so rows finished before a bad record still reach standard
  // output.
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
  // Returns ahead of the commit below, so an output file is not committed after a bad record.
  if (!fatal.empty()) return fileError(fatal);
  if (summary.notANumber > 0) {
    // Bad values change the status but do not stop the run: the output is still committed, with
    // those rows in it.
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
  // Written after the commit, so if the sheet fails, the CSV output is already in place although
  // the status is kFailed.
  if (sheet && !writeWholeFile(*options.sheet, sheet->page(), console.out, error)) {
    reportError(console, error);
    return kFailed;
  }
  return status;
}

}  // namespace orvandel::cli
