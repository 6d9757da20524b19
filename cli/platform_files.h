// SPDX-License-Identifier: MIT
// The few file operations whose form differs between systems; paths are
// UTF-8 everywhere else in the program.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "cli/byte_streams.h"
#include "cli/error_causes.h"

namespace orvandel::cli {

// A file opened for reading in binary mode, or null with the error, which
// names the file and the cause in Chinese. A folder is refused.
std::FILE* openInputFile(const std::string& path, std::string& error);

// True for a file that can be read twice: a regular file, not a pipe.
bool isRegularFile(std::FILE* file);

// True for a path that the system discards what is written to (NUL on
// Windows); never on other systems, where such a path is a device.
bool isDiscardingPath(const std::string& path);

// An output file that appears only when the run succeeds: the bytes go to a
// temporary file beside it, which replaces it at commit; otherwise the
// temporary file is removed and the file stays as it was.
//
// Only a regular file or a new path is written. A symbolic link is followed
// and the file it points to is replaced, in that file's folder; a folder, a
// FIFO, a device or a socket is refused before anything is made, and so is
// a read-only file, whoever runs the program. The temporary file has the
// target's permissions (a new file: 0666 less the umask). While it exists,
// SIGINT, SIGTERM and SIGHUP remove it and then end the program by the same
// signal.
class ReplacingFile {
 public:
  ReplacingFile() = default;
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;
  ~ReplacingFile() { discard(); }

  bool open(const std::string& path, std::string& error);
  ByteSink& sink() { return *sink_; }
  // The error names the path as given and the cause.
  bool commit(std::string& error);
  void discard();

 private:
  std::string path_, target_, temporary_;
  std::FILE* file_ = nullptr;
  std::unique_ptr<FileSink> sink_;
};

// The whole of `bytes` as the file at `path` ("-": standard output),
// replacing it only when every byte is written.
inline bool writeWholeFile(const std::string& path, std::string_view bytes,
                           ByteSink& standardOutput, std::string& error) {
  if (path == "-" || isDiscardingPath(path)) {
    DiscardingSink discarded;
    ByteSink& out = path == "-" ? standardOutput : discarded;
    if (!out.write(bytes) || !out.flush()) {
      error = standardOutputFailure(out.errorNumber());
      return false;
    }
    return true;
  }
  ReplacingFile file;
  if (!file.open(path, error)) return false;
  if (!file.sink().write(bytes) || !file.commit(error)) {
    if (error.empty()) error = "无法写入 " + path;
    return false;
  }
  return true;
}

}  // namespace orvandel::cli
