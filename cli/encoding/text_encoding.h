// SPDX-License-Identifier: MIT
// Byte strings in the two encodings that Chinese text files come in: UTF-8,
// and GBK (code page 936), in which Excel saves on Chinese Windows.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orvandel {

// The length of the longest prefix of `bytes` that is valid UTF-8 (no
// overlong forms, no surrogates, nothing above U+10FFFF).
std::size_t validUtf8Length(std::string_view bytes);

// The length of the longest prefix that is valid GBK: ASCII bytes, 0x80
// (the euro sign), and lead bytes 0x81–0xFE each followed by a trail byte
// of a defined character.
std::size_t validGbkLength(std::string_view bytes);

// Appends the UTF-8 form of a valid GBK text (see validGbkLength).
void appendGbkAsUtf8(std::string_view gbk, std::string& utf8);

// Appends the GBK form of a UTF-8 text; a character that GBK lacks (or an
// invalid byte) becomes "?", and the result is false.
bool appendUtf8AsGbk(std::string_view utf8, std::string& gbk);

// True when every character of the UTF-8 text has a GBK form.
bool hasGbkForm(std::string_view utf8);

}  // namespace orvandel
