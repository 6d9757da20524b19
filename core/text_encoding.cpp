// SPDX-License-Identifier: MIT
#include "core/text_encoding.h"

#include <cstdint>

#include "core/gbk_table.h"
#include "core/utf8_sequence.h"

namespace orvandel {

namespace {

// Returns 0 for a lead or trail byte out of range; validGbkLength treats a zero table entry the
// same way, so 0 is the one mark for "no character".
std::uint16_t gbkCodePoint(unsigned char lead, unsigned char trail) {
  if (lead < 0x81 || lead > 0xFE || trail < 0x40 || trail == 0x7F || trail > 0xFE) return 0;
  // Trail 0x7F is skipped, so later trails move down one column: 0x7E gives 62 and 0x80 gives 63.
  const int column = trail < 0x7F ? trail - 0x40 : trail - 0x41;
  return detail::kGbkCodePoints[lead - 0x81][column];
}

// Three bytes are the longest form needed, because gbkCodePoint returns 16 bits.
void appendUtf8(std::uint32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::size_t validUtf8Length(std::string_view bytes) {
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::size_t length = readUtf8Sequence(bytes, pos).length;
    if (length == 0) return pos;
    pos += length;
  }
  return pos;
}

std::size_t validGbkLength(std::string_view bytes) {
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const auto b0 = static_cast<unsigned char>(bytes[pos]);
    if (b0 < 0x80) {
      ++pos;
      continue;
    }
    // A lead byte at the very end has no trail to read, so the valid part stops before it.
    if (pos + 1 >= bytes.size()) return pos;
    if (gbkCodePoint(b0, static_cast<unsigned char>(bytes[pos + 1])) == 0) return pos;
    pos += 2;
  }
  return pos;
}

void appendGbkAsUtf8(std::string_view gbk, std::string& utf8) {
  for (std::size_t pos = 0; pos < gbk.size(); ++pos) {
    const auto b0 = static_cast<unsigned char>(gbk[pos]);
    // A last byte without a successor is copied as it stands, since the pair lookup reads gbk[pos
    // + 1].
    if (b0 < 0x80 || pos + 1 >= gbk.size()) {
      utf8 += static_cast<char>(b0);
      continue;
    }
    appendUtf8(gbkCodePoint(b0, static_cast<unsigned char>(gbk[pos + 1])), utf8);
    ++pos;
  }
}

}  // namespace orvandel
