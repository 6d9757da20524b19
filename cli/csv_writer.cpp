// SPDX-License-Identifier: MIT
#include "cli/csv_writer.h"

namespace orvandel::cli {

bool CsvWriter::begin() { return !mark_ || sink_.write("\xEF\xBB\xBF"); }

namespace {

// One pass over the field (find_first_of would search the set once per byte).
bool needsQuotes(std::string_view field) {
  for (const char c : field) {
    if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
  }
  return false;
}

}  // namespace

void CsvWriter::appendField(std::string_view field) {
  if (!needsQuotes(field)) {
    line_ += field;
    return;
  }
  line_ += '"';
  for (char c : field) {
    if (c == '"') line_ += '"';
    line_ += c;
  }
  line_ += '"';
}

bool CsvWriter::endRecord() {
  line_ += excel_ ? "\r\n" : "\n";
  const bool ok = sink_.write(line_);
  line_.clear();
  return ok;
}

bool CsvWriter::record(std::span<const std::string_view> fields) {
  for (std::size_t k = 0; k < fields.size(); ++k) {
    if (k > 0) line_ += ',';
    appendField(fields[k]);
  }
  return endRecord();
}

bool CsvWriter::record(std::span<const std::string> first, std::span<const std::string> second) {
  for (std::size_t k = 0; k < first.size(); ++k) {
    if (k > 0) line_ += ',';
    appendField(first[k]);
  }
  for (const std::string& field : second) {
    if (!first.empty() || &field != second.data()) line_ += ',';
    appendField(field);
  }
  return endRecord();
}

bool CsvWriter::record(std::span<const std::string> fields, std::span<const std::string> cells,
                       std::span<const int> inPlace, std::span<const int> added) {
  bool first = true;
  const auto field = [&](std::string_view text) {
    if (!first) line_ += ',';
    first = false;
    appendField(text);
  };
  for (std::size_t k = 0; k < fields.size(); ++k) {
    const int cell = k < inPlace.size() ? inPlace[k] : -1;
    field(cell >= 0 ? std::string_view(cells[static_cast<std::size_t>(cell)])
                    : std::string_view(fields[k]));
  }
  for (const int cell : added) field(cells[static_cast<std::size_t>(cell)]);
  return endRecord();
}

bool CsvWriter::record(std::span<const std::string> fields) {
  for (std::size_t k = 0; k < fields.size(); ++k) {
    if (k > 0) line_ += ',';
    appendField(fields[k]);
  }
  return endRecord();
}

}  // namespace orvandel::cli
