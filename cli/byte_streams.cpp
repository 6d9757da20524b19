// SPDX-License-Identifier: MIT
#include "cli/byte_streams.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace orvandel::cli {

namespace {
// Gathers small writes in memory and passes them to a C stream once 65536 bytes have collected or
// flush is called; the sources read from a stream or a string.
constexpr std::size_t kBufferSize = 1 << 16;
}

bool FileSink::write(std::string_view bytes) {
  if (!ok_) return false;
  buffer_ += bytes;
  if (buffer_.size() >= kBufferSize) return flush();
  return true;
}

bool FileSink::flush() {
  errno = 0;
  if (ok_ && !buffer_.empty()) {
    ok_ = std::fwrite(buffer_.data(), 1, buffer_.size(), file_) == buffer_.size();
  }
  // Emptied after a failure too; ok_ then stays false, so write drops whatever follows.
  buffer_.clear();
  if (ok_) ok_ = std::fflush(file_) == 0;
  // Keeps the first failure's number.
  if (!ok_ && errorNumber_ == 0) errorNumber_ = errno;
  return ok_;
}

std::size_t FileSource::read(char* buffer, std::size_t size) {
  return std::fread(buffer, 1, size, file_);
}

std::size_t StringSource::read(char* buffer, std::size_t size) {
  const std::size_t n = std::min(size, text_.size() - pos_);
  std::memcpy(buffer, text_.data() + pos_, n);
  pos_ += n;
  return n;
}

}  // namespace orvandel::cli
