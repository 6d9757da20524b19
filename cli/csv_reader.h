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

// The most a record may hold: more is an error of the file, so that no line
// can take the memory of the machine.
struct CsvLimits {
  std::size_t recordBytes = std::size_t{64} << 20;
  std::size_t fields = 65536;
};

struct CsvRecord {
  std::vector<std::string> fields;
  std::uint64_t line = 0;  // the line it starts on, from 1
};

class CsvReader {
 public:
  explicit CsvReader(ByteSource& source, CsvLimits limits = {})
      : source_(source), limits_(limits) {}

  // Decides the encoding; false (with error()) for an unreadable one.
  bool start();
  FileEncoding encoding() const { return encoding_; }

  // The next record that is not a blank line; nothing at the end of the
  // file or on an error (then error() is not empty). Lines end in LF or
  // CR LF, or in CR alone when the first line end outside quotes is a CR
  // without an LF after it.
  std::optional<CsvRecord> next();
  // The same into `record`, whose fields keep their storage from row to row.
  bool next(CsvRecord& record);
  const std::string& error() const { return error_; }

 private:
  bool fill();
  bool decode(std::string_view raw, std::uint64_t firstLine, std::string& out);
  bool splitFields(std::string_view record, CsvRecord& out);
  char decideLineEnd();

  ByteSource& source_;
  CsvLimits limits_;
  char lineEnd_ = 0;  // '\n' or '\r' once the first line end is seen
  FileEncoding encoding_ = FileEncoding::Utf8;
  std::string buffer_;
  std::size_t pos_ = 0;
  bool eof_ = false;
  std::uint64_t line_ = 1;
  std::string decoded_;
  std::string error_;
};

}  // namespace orvandel::cli
