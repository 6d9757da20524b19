// SPDX-License-Identifier: MIT
#include "cli/number_grammar.h"

#include <algorithm>
#include <string>

#include "core/parse_number.h"

namespace orvandel::cli {

namespace {
bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isSign(char c) { return c == '+' || c == '-'; }
bool isExponentLetter(char c) { return c == 'e' || c == 'E' || c == 'd' || c == 'D'; }

// The commonest value, "[sign] digits [. digits]" with a digit: a number,
// told in one pass; false leaves the text to the whole grammar.
bool isPlainDecimal(std::string_view text) {
  std::size_t i = 0, digits = 0;
  bool point = false;
  if (i < text.size() && isSign(text[i])) ++i;
  for (; i < text.size(); ++i) {
    if (isDigit(text[i])) {
      ++digits;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits > 0;
}

}  // namespace

bool isWholeNumber(std::string_view text) {
  if (isPlainDecimal(text)) return true;
  // ASCII folds to itself: most values need no folded copy.
  const bool ascii = std::all_of(text.begin(), text.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  std::string folded;
  if (!ascii) folded = foldFullWidth(text);
  std::string_view t = ascii ? text : std::string_view(folded);
  while (!t.empty() && isBlank(t.front())) t.remove_prefix(1);
  while (!t.empty() && isBlank(t.back())) t.remove_suffix(1);
  std::size_t i = 0;
  const auto digitsFrom = [&] {
    const std::size_t start = i;
    while (i < t.size() && isDigit(t[i])) ++i;
    return i - start;
  };
  if (i < t.size() && isSign(t[i])) ++i;
  std::size_t mantissaDigits = digitsFrom();
  if (i < t.size() && t[i] == '.') {
    ++i;
    mantissaDigits += digitsFrom();
  }
  if (mantissaDigits == 0) return false;
  if (i < t.size() && isExponentLetter(t[i])) {
    ++i;
    if (i < t.size() && isSign(t[i])) ++i;
    if (digitsFrom() == 0) return false;
  }
  return i == t.size();
}

}  // namespace orvandel::cli
