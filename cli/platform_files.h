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

// The whole of `bytes` as the file at `path`, replacing it only when every
// byte is written.
inline bool writeWholeFile(const std::string& path, std::string_view bytes, std::string& error) {
  ReplacingFile file;
  if (!file.open(path, error)) return false;
  if (!file.sink().write(bytes) || !file.commit(error)) {
    if (error.empty()) error = "无法写入 " + path;
    return false;
  }
  return true;
}

}  // namespace orvandel::cli
