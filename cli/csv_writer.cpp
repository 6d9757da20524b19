// SPDX-License-Identifier: MIT
#include "cli/csv_writer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "cli/short_copy.h"

namespace orvandel::cli {

bool CsvWriter::begin() { return !mark_ || sink_.write("\xEF\xBB\xBF"); }

namespace {

// The bytes that make a field quoted.
constexpr auto kQuoted = [] {
  std::array<bool, 256> quoted{};
  for (const unsigned char c : {',', '"', '\r', '\n'}) quoted[c] = true;
  return quoted;
}();

// One pass over the field, without a branch a byte.
bool needsQuotes(std::string_view field) {
  bool any = false;
  for (const char c : field) any |= kQuoted[static_cast<unsigned char>(c)];
  return any;
}

// The bytes a field takes unless it holds quotes: its own, two quotes
// around it and its comma. Each quote it holds takes one more, which the
// field asks for when it is written.
std::size_t mostBytes(std::string_view field) { return field.size() + 3; }

}  // namespace

// The line is built in place, in storage that grows to the longest line
// and is kept: each record first makes room for what its fields take
// without their quotes, then writes them without further checks.
void CsvWriter::makeRoom(std::size_t most) {
  most += 2;  // the line end
  if (most > line_.size()) line_.resize(std::max(2 * line_.size(), most));
  end_ = line_.data();
}

void CsvWriter::appendField(std::string_view field) {
  if (!needsQuotes(field)) {
    copyShort(end_, field.data(), field.size());
    end_ += field.size();
    return;
  }
  // Room for the doubled quotes, beyond the room of the fields after it.
  const auto doubled = static_cast<std::size_t>(std::count(field.begin(), field.end(), '"'));
  if (doubled > 0) {
    const auto offset = static_cast<std::size_t>(end_ - line_.data());
    line_.resize(line_.size() + doubled);
    end_ = line_.data() + offset;
  }
  *end_++ = '"';
  for (char c : field) {
    if (c == '"') *end_++ = '"';
    *end_++ = c;
  }
  *end_++ = '"';
}

bool CsvWriter::endRecord() {
  if (excel_) *end_++ = '\r';
  *end_++ = '\n';
  const char* line = line_.data();
  return sink_.write(std::string_view(line, static_cast<std::size_t>(end_ - line)));
}

bool CsvWriter::record(std::span<const std::string_view> fields) {
  std::size_t most = 0;
  for (const std::string_view field : fields) most += mostBytes(field);
  makeRoom(most);
  for (std::size_t k = 0; k < fields.size(); ++k) {
    if (k > 0) *end_++ = ',';
    appendField(fields[k]);
  }
  return endRecord();
}

bool CsvWriter::record(std::span<const std::string> first, std::span<const std::string> second) {
  std::size_t most = 0;
  for (const std::string& field : first) most += mostBytes(field);
  for (const std::string& field : second) most += mostBytes(field);
  makeRoom(most);
  for (std::size_t k = 0; k < first.size(); ++k) {
    if (k > 0) *end_++ = ',';
    appendField(first[k]);
  }
  for (const std::string& field : second) {
    if (!first.empty() || &field != second.data()) *end_++ = ',';
    appendField(field);
  }
  return endRecord();
}

bool CsvWriter::record(std::span<const std::string> fields, std::span<const std::string> cells,
                       std::span<const int> inPlace, std::span<const int> added) {
  const auto fieldAt = [&](std::size_t k) {
    const int cell = k < inPlace.size() ? inPlace[k] : -1;
    return cell >= 0 ? std::string_view(cells[static_cast<std::size_t>(cell)])
                     : std::string_view(fields[k]);
  };
  std::size_t most = 0;
  for (std::size_t k = 0; k < fields.size(); ++k) most += mostBytes(fieldAt(k));
  for (const int cell : added) most += mostBytes(cells[static_cast<std::size_t>(cell)]);
  makeRoom(most);
  bool first = true;
  const auto field = [&](std::string_view text) {
    if (!first) *end_++ = ',';
    first = false;
    appendField(text);
  };
  for (std::size_t k = 0; k < fields.size(); ++k) field(fieldAt(k));
  for (const int cell : added) field(cells[static_cast<std::size_t>(cell)]);
  return endRecord();
}

bool CsvWriter::record(std::span<const std::string> fields) {
  return record(fields, std::span<const std::string>());
}

}  // namespace orvandel::cli
