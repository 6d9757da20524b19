// SPDX-License-Identifier: MIT
// UTF-8 or GBK: decided by the first byte sequence that only one of the two
// can read, wherever in the file it is. The bytes are fed as they are read,
// so that a file costs no memory for this.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace orvandel::cli {

enum class Verdict { Undecided, Utf8, Gbk, Neither };

class EncodingDecider {
 public:
  // The next bytes of the file; `last` when no more follow.
  void feed(std::string_view bytes, bool last);
  // Undecided until a sequence decides, or the end: a file that only ever
  // held sequences both read (ASCII, mostly) stays undecided.
  Verdict verdict() const { return verdict_; }

 private:
  struct Reading {
    bool alive = true;
    std::string pending;         // a sequence the end of the bytes may have cut
    std::uint64_t failedAt = 0;  // the offset of the first byte it cannot read
  };
  void advance(Reading& reading, std::string_view bytes, bool last, bool gbk);

  Reading utf8_, gbk_;
  std::uint64_t offset_ = 0;  // of the first byte of the next feed
  Verdict verdict_ = Verdict::Undecided;
};

// The verdict of a regular file, read ahead from where it stands until the
// bytes decide or the file ends (Undecided then: nothing decides), and put
// back where it was. Nothing of the file is kept.
Verdict scanFileEncoding(std::FILE* file);

}  // namespace orvandel::cli
