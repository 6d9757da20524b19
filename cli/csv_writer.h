// SPDX-License-Identifier: MIT
// Records written as CSV: UTF-8 with LF, with a byte-order mark when asked,
// or for Excel with a byte-order mark and CRLF.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/byte_streams.h"

namespace orvandel::cli {

class CsvWriter {
 public:
  // `mark`: the UTF-8 byte-order mark, as the input had it.
  CsvWriter(ByteSink& sink, bool excel, bool mark = false)
      : sink_(sink), excel_(excel), mark_(excel || mark) {}

  // The byte-order mark under Excel or when asked for; call once before the
  // first record.
  bool begin();
  // Fields are quoted when they hold a comma, a quote or a line break.
  bool record(std::span<const std::string_view> fields);
  bool record(std::span<const std::string> fields);
  // The fields of `first`, then those of `second`, as one record.
  bool record(std::span<const std::string> first, std::span<const std::string> second);
  // A row of fields with its cells: a field whose entry in `inPlace` names a
  // cell is written as that cell; the cells of `added` follow in order.
  bool record(std::span<const std::string> fields, std::span<const std::string> cells,
              std::span<const int> inPlace, std::span<const int> added);

 private:
  void appendField(std::string_view field);
  bool endRecord();
  void makeRoom(std::size_t most);

  ByteSink& sink_;
  bool excel_;
  bool mark_;
  std::string line_;  // up to end_
  char* end_ = nullptr;
};

}  // namespace orvandel::cli
