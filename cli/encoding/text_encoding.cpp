// SPDX-License-Identifier: MIT
#include "cli/encoding/text_encoding.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#include "cli/encoding/gbk_table.h"
#include "core/utf8_sequence.h"

namespace orvandel {

namespace {

std::uint16_t gbkCodePoint(unsigned char lead, unsigned char trail) {
  if (lead < 0x81 || lead > 0xFE || trail < 0x40 || trail == 0x7F || trail > 0xFE) return 0;
  const int column = trail < 0x7F ? trail - 0x40 : trail - 0x41;
  return detail::kGbkCodePoints[lead - 0x81][column];
}

constexpr std::uint32_t kEuroSign = 0x20AC;

// The place of the first byte from 0x80 on at or after `pos`, or a place
// a few bytes before it: ASCII is valid in both encodings, and a record is
// mostly ASCII, so it is passed eight bytes at a time.
std::size_t pastAscii(std::string_view bytes, std::size_t pos) {
  while (pos + 8 <= bytes.size()) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + pos, sizeof word);
    if ((word & 0x8080808080808080ULL) != 0) break;
    pos += 8;
  }
  return pos;
}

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

// The GBK bytes of each code point below U+10000 (0: none), made once from
// the decoding table.
const std::array<std::uint16_t, 0x10000>& gbkOfCodePoint() {
  static const auto table = [] {
    auto out = std::make_unique<std::array<std::uint16_t, 0x10000>>();
    out->fill(0);
    for (int lead = 0; lead < detail::kGbkLeadCount; ++lead) {
      for (int column = 0; column < detail::kGbkTrailCount; ++column) {
        const std::uint16_t cp = detail::kGbkCodePoints[lead][column];
        const int trail = column < 0x3F ? column + 0x40 : column + 0x41;
        // The first of two forms of one character is the one written.
        if (cp != 0 && (*out)[cp] == 0) {
          (*out)[cp] = static_cast<std::uint16_t>(((lead + 0x81) << 8) | trail);
        }
      }
    }
    (*out)[kEuroSign] = 0x80;
    return out;
  }();
  return *table;
}

}  // namespace

std::size_t validUtf8Length(std::string_view bytes) {
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
      pos = pastAscii(bytes, pos + 1);
      continue;
    }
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
    // 0x80 alone is the euro sign of code page 936.
    if (b0 < 0x80) {
      pos = pastAscii(bytes, pos + 1);
      continue;
    }
    if (b0 == 0x80) {
      ++pos;
      continue;
    }
    if (b0 == 0xFF || pos + 1 >= bytes.size()) return pos;
    if (gbkCodePoint(b0, static_cast<unsigned char>(bytes[pos + 1])) == 0) return pos;
    pos += 2;
  }
  return pos;
}

void appendGbkAsUtf8(std::string_view gbk, std::string& utf8) {
  for (std::size_t pos = 0; pos < gbk.size(); ++pos) {
    const auto b0 = static_cast<unsigned char>(gbk[pos]);
    if (b0 == 0x80) {
      appendUtf8(kEuroSign, utf8);
      continue;
    }
    if (b0 < 0x80 || pos + 1 >= gbk.size()) {
      utf8 += static_cast<char>(b0);
      continue;
    }
    appendUtf8(gbkCodePoint(b0, static_cast<unsigned char>(gbk[pos + 1])), utf8);
    ++pos;
  }
}

bool appendUtf8AsGbk(std::string_view utf8, std::string& gbk) {
  const auto& table = gbkOfCodePoint();
  bool whole = true;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const auto b0 = static_cast<unsigned char>(utf8[pos]);
    if (b0 < 0x80) {
      gbk += static_cast<char>(b0);
      ++pos;
      continue;
    }
    const Utf8Sequence sequence = readUtf8Sequence(utf8, pos);
    const std::uint32_t cp = sequence.length == 0 ? 0xFFFFFFFF : sequence.codePoint;
    const std::uint16_t code = cp < 0x10000 ? table[cp] : 0;
    if (code == 0) {
      gbk += '?';
      whole = false;
    } else if (code < 0x100) {
      gbk += static_cast<char>(code);
    } else {
      gbk += static_cast<char>(code >> 8);
      gbk += static_cast<char>(code & 0xFF);
    }
    pos += sequence.length == 0 ? 1 : sequence.length;
  }
  return whole;
}

bool hasGbkForm(std::string_view utf8) {
  std::string ignored;
  return appendUtf8AsGbk(utf8, ignored);
}

}  // namespace orvandel
