// SPDX-License-Identifier: MIT
// One UTF-8 sequence, read by the strict rules (no overlong forms, no
// surrogates, nothing above U+10FFFF), for every reader of UTF-8 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace orvandel {

struct Utf8Sequence {
  std::size_t length;  // 1 to 4 bytes; 0 when no valid sequence starts here
  std::uint32_t codePoint;
  bool cutOff;  // a valid beginning that the end of the text cuts off
};

// Reads the sequence that starts at `pos` (pos < text.size()).
constexpr Utf8Sequence readUtf8Sequence(std::string_view text, std::size_t pos) {
  const auto b0 = static_cast<unsigned char>(text[pos]);
  if (b0 < 0x80) return {1, b0, false};
  std::size_t need;
  std::uint32_t cp;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 1;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 2;
    cp = b0 & 0x0F;
    if (b0 == 0xE0) lo = 0xA0;  // no overlong forms
    if (b0 == 0xED) hi = 0x9F;  // no surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 3;
    cp = b0 & 0x07;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    return {0, 0, false};
  }
  for (std::size_t k = 1; k <= need; ++k) {
    if (pos + k >= text.size()) return {0, 0, true};
    const auto b = static_cast<unsigned char>(text[pos + k]);
    const bool ok = k == 1 ? (b >= lo && b <= hi) : (b & 0xC0) == 0x80;
    if (!ok) return {0, 0, false};
    cp = (cp << 6) | (b & 0x3F);
  }
  return {need + 1, cp, false};
}

}  // namespace orvandel
