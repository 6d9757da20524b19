// SPDX-License-Identifier: MIT
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

#include "cli/platform_files.h"

namespace orvandel::cli {

std::FILE* openInputFile(const std::string& path) { return std::fopen(path.c_str(), "rb"); }

bool ReplacingFile::open(const std::string& path, std::string& error) {
  path_ = path;
  temporary_ = path + ".XXXXXX";
  const int fd = mkstemp(temporary_.data());
  if (fd < 0) {
    error = "无法写入 " + path + "：" + std::strerror(errno);
    temporary_.clear();
    return false;
  }
  // mkstemp makes the file private; the result gets the usual permissions.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  file_ = fdopen(fd, "wb");
  if (file_ == nullptr) {
    ::close(fd);
    discard();
    error = "无法写入 " + path;
    return false;
  }
  sink_ = std::make_unique<FileSink>(file_);
  return true;
}

bool ReplacingFile::commit(std::string& error) {
  bool ok = sink_->flush();
  sink_.reset();
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  if (ok) ok = std::rename(temporary_.c_str(), path_.c_str()) == 0;
  if (!ok) {
    error = "无法写入 " + path_ + "：" + std::strerror(errno);
    discard();
    return false;
  }
  temporary_.clear();
  return true;
}

void ReplacingFile::discard() {
  sink_.reset();
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  if (!temporary_.empty()) std::remove(temporary_.c_str());
  temporary_.clear();
}

}  // namespace orvandel::cli
