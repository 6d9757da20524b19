// SPDX-License-Identifier: MIT
#include "cli/encoding_decider.h"

#include <cstring>

#include "cli/encoding/text_encoding.h"

namespace orvandel::cli {

namespace {

// The first byte at or after `from` with the high bit set, a word at a time.
std::size_t firstNonAscii(std::string_view bytes, std::size_t from) {
  std::size_t k = from;
  // The word loop stops at the eight bytes that hold the first high bit; the loop after it finds
  // the exact byte and also covers a tail shorter than a word.
  for (; k + 8 <= bytes.size(); k += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + k, 8);
    if ((word & 0x8080808080808080ULL) != 0) break;
  }
  for (; k < bytes.size(); ++k) {
    if (static_cast<unsigned char>(bytes[k]) >= 0x80) return k;
  }
  return bytes.size();
}

}  // namespace

void EncodingDecider::advance(Reading& reading, std::string_view bytes, bool last, bool gbk) {
  if (!reading.alive) return;
  std::string joined;
  std::string_view data = bytes;
  std::uint64_t start = offset_;
  if (!reading.pending.empty()) {
    joined = reading.pending + std::string(bytes);
    // The pending bytes were counted in offset_ by an earlier feed, so the joined data starts
    // before it: at offset 65536 with 2 bytes pending, at 65534.
    start -= reading.pending.size();
    data = joined;
  }
  const std::size_t skip = firstNonAscii(data, 0);
  const std::string_view rest = data.substr(skip);
  const std::size_t valid = skip + (gbk ? validGbkLength(rest) : validUtf8Length(rest));
  if (valid == data.size()) {
    reading.pending.clear();
  } else if (!last && data.size() - valid < 4) {
    // No sequence is longer than four bytes, so a rest of up to three may be a cut one and is
    // tried again with the next bytes. After the last bytes nothing can complete it, and it counts
    // as a failure.
    reading.pending.assign(data.substr(valid));
  } else {
    reading.alive = false;
    reading.failedAt = start + valid;
  }
}

void EncodingDecider::feed(std::string_view bytes, bool last) {
  if (verdict_ != Verdict::Undecided) return;
  advance(utf8_, bytes, last, false);
  advance(gbk_, bytes, last, true);
  // Moved on only after both readings, which take offset_ as the place of these bytes.
  offset_ += bytes.size();
  if (utf8_.alive && gbk_.alive) return;
  if (utf8_.alive) {
    verdict_ = Verdict::Utf8;
  } else if (gbk_.alive) {
    verdict_ = Verdict::Gbk;
  } else if (utf8_.failedAt != gbk_.failedAt) {
    // Both failed in these bytes: the one that read further decides, and
    // its own failure is an error at its line.
    verdict_ = utf8_.failedAt > gbk_.failedAt ? Verdict::Utf8 : Verdict::Gbk;
  } else {
    // Both stopped at the same byte, so neither read further than the other.
    verdict_ = Verdict::Neither;
  }
}

Verdict scanFileEncoding(std::FILE* file) {
  const long start = std::ftell(file);
  // A stream without a position, such as a pipe, is left unread, since what was read could not be
  // put back.
  if (start < 0) return Verdict::Undecided;
  EncodingDecider decider;
  std::string chunk(std::size_t{1} << 16, '\0');
  while (decider.verdict() == Verdict::Undecided) {
    const std::size_t n = std::fread(chunk.data(), 1, chunk.size(), file);
    // The end is fed as an empty last piece, which makes a sequence still pending fail.
    decider.feed(std::string_view(chunk.data(), n), n == 0);
    if (n == 0) break;
  }
  // Reading to the end sets the end-of-file mark, which must not remain for the caller's own
  // reading.
  std::clearerr(file);
  std::fseek(file, start, SEEK_SET);
  return decider.verdict();
}

}  // namespace orvandel::cli
