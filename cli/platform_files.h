// SPDX-License-Identifier: MIT
// The few file operations whose form differs between systems; paths are
// UTF-8 everywhere else in the program.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "cli/byte_streams.h"

namespace orvandel::cli {

// A file opened for reading in binary mode, or null.
std::FILE* openInputFile(const std::string& path);

// An output file that appears only when the run succeeds: the bytes go to a
// temporary file beside it, which replaces it at commit; otherwise the
// temporary file is removed and the file stays as it was.
class ReplacingFile {
 public:
  ReplacingFile() = default;
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;
  ~ReplacingFile() { discard(); }

  bool open(const std::string& path, std::string& error);
  ByteSink& sink() { return *sink_; }
  bool commit(std::string& error);
  void discard();

 private:
  std::string path_, temporary_;
  std::FILE* file_ = nullptr;
  std::unique_ptr<FileSink> sink_;
};

}  // namespace orvandel::cli
