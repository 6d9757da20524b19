// SPDX-License-Identifier: MIT
#include "core/text_encoding.h"

#include <cstdint>

#include "core/gbk_table.h"

namespace orvandel {

namespace {

std::uint16_t gbkCodePoint(unsigned char lead, unsigned char trail) {
  if (lead < 0x81 || lead > 0xFE || trail < 0x40 || trail == 0x7F || trail > 0xFE) return 0;
  const int column = trail < 0x7F ? trail - 0x40 : trail - 0x41;
  return detail::kGbkCodePoints[lead - 0x81][column];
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

}  // namespace

std::size_t validUtf8Length(std::string_view bytes) {
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const auto b0 = static_cast<unsigned char>(bytes[pos]);
    if (b0 < 0x80) {
      ++pos;
      continue;
    }
    std::size_t need;
    unsigned char lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      need = 1;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      need = 2;
      if (b0 == 0xE0) lo = 0xA0;
      if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      need = 3;
      if (b0 == 0xF0) lo = 0x90;
      if (b0 == 0xF4) hi = 0x8F;
    } else {
      return pos;
    }
    if (pos + need >= bytes.size()) return pos;
    for (std::size_t k = 1; k <= need; ++k) {
      const auto b = static_cast<unsigned char>(bytes[pos + k]);
      if (k == 1 ? (b < lo || b > hi) : (b & 0xC0) != 0x80) return pos;
    }
    pos += need + 1;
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
    if (pos + 1 >= bytes.size()) return pos;
    if (gbkCodePoint(b0, static_cast<unsigned char>(bytes[pos + 1])) == 0) return pos;
    pos += 2;
  }
  return pos;
}

void appendGbkAsUtf8(std::string_view gbk, std::string& utf8) {
  for (std::size_t pos = 0; pos < gbk.size(); ++pos) {
    const auto b0 = static_cast<unsigned char>(gbk[pos]);
    if (b0 < 0x80 || pos + 1 >= gbk.size()) {
      utf8 += static_cast<char>(b0);
      continue;
    }
    appendUtf8(gbkCodePoint(b0, static_cast<unsigned char>(gbk[pos + 1])), utf8);
    ++pos;
  }
}

}  // namespace orvandel
