// SPDX-License-Identifier: MIT
// A CSV file read record by record, so that its length costs no memory.
// The start of the file is checked once (files of other kinds are refused
// by name); then a UTF-8 byte-order mark decides, or else the first byte
// sequence that only one of UTF-8 and GBK can read, wherever it is (told
// beforehand by a scan of the file, or found as the reading goes on).
// Records come out as UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/byte_streams.h"
#include "cli/encoding_decider.h"

namespace orvandel::cli {

// Undecided: nothing so far that only one of the two reads (ASCII, mostly);
// such a file is written as UTF-8.
enum class FileEncoding { Utf8WithBom, Utf8, Gbk, Undecided };

struct CsvRecord {
  std::vector<std::string> fields;
  std::uint64_t line = 0;  // the line it starts on, from 1
};

class CsvReader {
 public:
  explicit CsvReader(ByteSource& source) : source_(source) {}

  // The verdict of a scan of the whole file before the reading, when there
  // was one; call before start().
  void tellVerdict(Verdict verdict);

  // Checks the start of the file; false (with error()) for one that is
  // refused.
  bool start();
  // Undecided until the bytes decide; a record that holds other than ASCII
  // is only given out once they have.
  FileEncoding encoding() const { return encoding_; }

  // The next record that is not a blank line; nothing at the end of the
  // file or on an error (then error() is not empty).
  std::optional<CsvRecord> next();
  // The same into `record`, whose fields keep their storage from row to row.
  bool next(CsvRecord& record);
  const std::string& error() const { return error_; }

 private:
  bool fill();
  void adoptVerdict(bool atEnd);
  std::size_t awaitVerdict(std::size_t end);
  bool decode(std::string_view raw, std::uint64_t firstLine, std::string& out);
  void splitFields(std::string_view record, CsvRecord& out);

  ByteSource& source_;
  FileEncoding encoding_ = FileEncoding::Undecided;
  EncodingDecider decider_;
  std::optional<Verdict> told_;
  bool deciding_ = false;
  std::string buffer_;
  std::size_t pos_ = 0;
  bool eof_ = false;
  std::uint64_t line_ = 1;
  std::string decoded_;
  std::string error_;
};

}  // namespace orvandel::cli
