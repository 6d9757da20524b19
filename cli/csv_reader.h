// SPDX-License-Identifier: MIT
// A CSV file read record by record, so that its length costs no memory.
// The encoding is decided from the first 64 KiB: a UTF-8 byte-order mark,
// otherwise valid UTF-8, otherwise valid GBK. Records come out as UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/byte_streams.h"

namespace orvandel::cli {

enum class FileEncoding { Utf8WithBom, Utf8, Gbk };

struct CsvRecord {
  std::vector<std::string> fields;
  std::uint64_t line = 0;  // the line it starts on, from 1
};

class CsvReader {
 public:
  explicit CsvReader(ByteSource& source) : source_(source) {}

  // Decides the encoding; false (with error()) for an unreadable one.
  bool start();
  FileEncoding encoding() const { return encoding_; }

  // The next record that is not a blank line; nothing at the end of the
  // file or on an error (then error() is not empty).
  std::optional<CsvRecord> next();
  // The same into `record`, whose fields keep their storage from row to row.
  bool next(CsvRecord& record);
  const std::string& error() const { return error_; }

 private:
  bool fill();
  bool decode(std::string_view raw, std::uint64_t firstLine, std::string& out);
  void splitFields(std::string_view record, CsvRecord& out);

  ByteSource& source_;
  FileEncoding encoding_ = FileEncoding::Utf8;
  std::string buffer_;
  std::size_t pos_ = 0;
  bool eof_ = false;
  std::uint64_t line_ = 1;
  std::string decoded_;
  std::string error_;
};

}  // namespace orvandel::cli
