// SPDX-License-Identifier: MIT
#include "core/parse_number.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "core/portable/double_chars.h"
#include "core/utf8_sequence.h"

namespace orvandel {

namespace {

// One character of a UTF-8 text: its bytes, and the ASCII byte it folds to
// (0 when it folds to nothing, that is, when it stays as it is).
struct Character {
  std::size_t length = 0;  // 0: a sequence cut off at the end, dropped
  char folded = 0;
};

// The characters whose code page 936 form folds to ASCII, by code point.
char foldCodePoint(std::uint32_t cp) {
  if (cp >= 0xFF01 && cp <= 0xFF5D && cp != 0xFF04) {
    return static_cast<char>(cp - 0xFF01 + 0x21);  // full-width row A3A1..A3FD
  }
  switch (cp) {
    case 0xFFE5: return '$';  // A3A4, the full-width yen sign
    case 0xFFE3: return '~';  // A3FE, the full-width macron
    case 0xFF5E: return '~';  // A1AB, the full-width tilde
    case 0x3000: return ' ';  // A1A1, the ideographic space
    case 0x2606:              // A1EE, white star
    case 0x2605: return '*';  // A1EF, black star
    default: return 0;
  }
}

// Decodes the character that starts at `pos`. An invalid byte is a character
// of its own; a valid beginning cut off by the end of the text is dropped.
Character characterAt(std::string_view text, std::size_t pos) {
  const Utf8Sequence sequence = readUtf8Sequence(text, pos);
  if (sequence.length == 0) return {sequence.cutOff ? 0u : 1u, 0};
  if (sequence.length == 1) return {1, static_cast<char>(sequence.codePoint)};
  return {sequence.length, sequence.length == 3 ? foldCodePoint(sequence.codePoint) : char{0}};
}

// Reads the folded text one character at a time, so that a number at the
// start of a long text is found without folding the rest of it.
class FoldedReader {
 public:
  explicit FoldedReader(std::string_view text) : text_(text) { advance(); }

  // The current character as ASCII; 0 for a character that is not ASCII
  // after folding (it can never be part of a number), and at the end.
  char peek() const { return current_; }
  void next() { advance(); }

 private:
  void advance() {
    if (pos_ < text_.size() && static_cast<unsigned char>(text_[pos_]) < 0x80) {
      current_ = text_[pos_++];  // ASCII: the common case
      if (current_ == 0) current_ = kOther;
      return;
    }
    while (pos_ < text_.size()) {
      const Character c = characterAt(text_, pos_);
      if (c.length == 0) break;  // dropped: nothing follows it
      const auto b0 = static_cast<unsigned char>(text_[pos_]);
      pos_ += c.length;
      current_ = b0 < 0x80 ? static_cast<char>(b0) : c.folded;
      if (current_ == 0) current_ = kOther;
      return;
    }
    pos_ = text_.size();
    current_ = 0;
  }

  static constexpr char kOther = '\x7f';  // stands for any other character
  std::string_view text_;
  std::size_t pos_ = 0;
  char current_ = 0;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Decimal digits kept for the conversion: enough for a correctly rounded
// double, with a sticky digit for whatever lies beyond them.
constexpr std::size_t kKeptDigits = 800;

constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The sign and the digits of a number, the way they were read: significant
// digits (leading zeros dropped) and the decimal exponent of the point after
// them, so that the value is ±0.digits × 10^pointExponent.
struct Mantissa {
  bool negative = false;
  char digits[kKeptDigits];
  std::size_t kept = 0;
  std::uint64_t leading = 0;  // the first digits as an integer, while they fit
  bool sticky = false;        // a non-zero digit beyond the kept ones
  bool anyDigit = false;
  std::int64_t pointExponent = 0;

  void take(char c, bool beforePoint) {
    anyDigit = true;
    if (kept == 0 && c == '0') {
      if (!beforePoint) --pointExponent;
      return;
    }
    if (beforePoint) ++pointExponent;
    if (kept < kKeptDigits) {
      if (kept < 19) leading = leading * 10 + static_cast<std::uint64_t>(c - '0');
      digits[kept++] = c;
    } else if (c != '0') {
      sticky = true;
    }
  }
};

// "[sign] digits [. digits]" from the reader's position. "5." is a number;
// "." alone is not, and neither is "-." before digits.
Mantissa readMantissa(FoldedReader& in) {
  Mantissa m;
  if (in.peek() == '+' || in.peek() == '-') {
    m.negative = in.peek() == '-';
    in.next();
  }
  while (isDigit(in.peek())) {
    m.take(in.peek(), true);
    in.next();
  }
  if (in.peek() == '.') {
    in.next();
    while (isDigit(in.peek())) {
      m.take(in.peek(), false);
      in.next();
    }
  }
  return m;
}

// The exponent after the mantissa, 0 when there is none. It counts only with
// at least one digit after its letter and optional sign. Reading stops at the
// first character that cannot extend the prefix, so the letter and sign are
// looked at on a copy of the reader.
std::int64_t readExponent(const FoldedReader& in) {
  const char letter = in.peek();
  if (letter != 'e' && letter != 'E' && letter != 'd' && letter != 'D') return 0;
  FoldedReader probe = in;
  probe.next();
  bool negative = false;
  if (probe.peek() == '+' || probe.peek() == '-') {
    negative = probe.peek() == '-';
    probe.next();
  }
  constexpr std::int64_t kCap = 1'000'000'000;  // far beyond any double
  std::int64_t exponent = 0;
  while (isDigit(probe.peek())) {
    if (exponent < kCap) exponent = exponent * 10 + (probe.peek() - '0');
    probe.next();
  }
  return negative ? -exponent : exponent;
}

double signedZero(bool negative) { return negative ? -0.0 : 0.0; }

double signedInfinity(bool negative) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  return negative ? -kInfinity : kInfinity;
}

// Up to 15 digits times an exact power of ten is one correctly rounded
// operation on exact operands; nothing when the number is not of that kind.
std::optional<double> exactProduct(const Mantissa& m, std::int64_t scale) {
  const std::int64_t power = scale - static_cast<std::int64_t>(m.kept);
  if (m.kept > 15 || power < -22 || power > 22) return std::nullopt;
  const auto digits = static_cast<double>(m.leading);
  const double value =
      power >= 0 ? digits * kExactPowersOfTen[power] : digits / kExactPowersOfTen[-power];
  return m.negative ? -value : value;
}

// Any other number, through readDecimal on "-0.<digits>e<scale>".
double correctlyRounded(const Mantissa& m, std::int64_t scale) {
  char buffer[kKeptDigits + 32];
  char* p = buffer;
  if (m.negative) *p++ = '-';
  *p++ = '0';
  *p++ = '.';
  for (std::size_t k = 0; k < m.kept; ++k) *p++ = m.digits[k];
  if (m.sticky) *p++ = '1';
  *p++ = 'e';
  p = std::to_chars(p, buffer + sizeof buffer, scale).ptr;

  double value = 0.0;
  const auto result = readDecimal(buffer, p, value);
  if (result.ec == std::errc::result_out_of_range) {
    return scale > 0 ? signedInfinity(m.negative) : signedZero(m.negative);
  }
  return value;
}

// The usual box text, a plain ASCII number of at most 15 digits, read
// without the folding reader: the same value as the whole reading, or
// nothing to leave it to that. Wherever the reading stops at a byte beyond
// ASCII, it is left: a full-width digit, point, letter or sign, or the
// ideographic space, may continue the number.
std::optional<double> plainAsciiNumber(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  const auto beyondAscii = [&] { return p != end && static_cast<unsigned char>(*p) >= 0x80; };
  while (p != end && isBlank(*p)) ++p;
  if (beyondAscii()) return std::nullopt;
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  std::uint64_t leading = 0;
  int kept = 0;
  std::int64_t pointExponent = 0;
  bool anyDigit = false;
  // As Mantissa::take, without the digits beyond the fifteenth.
  const auto take = [&](char c, bool beforePoint) {
    anyDigit = true;
    if (kept == 0 && c == '0') {
      if (!beforePoint) --pointExponent;
      return true;
    }
    if (beforePoint) ++pointExponent;
    if (kept == 15) return false;
    leading = leading * 10 + static_cast<std::uint64_t>(c - '0');
    ++kept;
    return true;
  };
  for (; p != end && isDigit(*p); ++p) {
    if (!take(*p, true)) return std::nullopt;
  }
  if (p != end && *p == '.') {
    for (++p; p != end && isDigit(*p); ++p) {
      if (!take(*p, false)) return std::nullopt;
    }
  }
  if (beyondAscii()) return std::nullopt;
  if (!anyDigit) return 0.0;
  std::int64_t exponent = 0;
  if (p != end && (*p == 'e' || *p == 'E' || *p == 'd' || *p == 'D')) {
    ++p;
    bool negativeExponent = false;
    if (p != end && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
    int count = 0;
    for (; p != end && isDigit(*p); ++p) {
      if (++count > 4) return std::nullopt;
      exponent = exponent * 10 + (*p - '0');
    }
    if (beyondAscii()) return std::nullopt;
    if (negativeExponent) exponent = -exponent;
  }
  if (kept == 0) return signedZero(negative);
  const std::int64_t power = pointExponent + exponent - kept;
  if (power < -22 || power > 22) return std::nullopt;
  const auto digits = static_cast<double>(leading);
  const double value =
      power >= 0 ? digits * kExactPowersOfTen[power] : digits / kExactPowersOfTen[-power];
  return negative ? -value : value;
}

// The commonest box text of all, "[sign] digits [. digits]" and nothing
// else, with at most 15 digits: the integer of all its digits L < 10^15
// (leading zeros add nothing to it) times 10^-f for its f digits after the
// point. That is plainAsciiNumber's product, the same L and the same power
// (its point exponent less its significant digits is -f as well), so the
// same double; nothing for any other text, which that reading takes.
bool simpleDecimal(std::string_view text, double& out) {
  const char* p = text.data();
  const char* const end = p + text.size();
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  // Digits past the fifteenth may wrap the integer: such a text is left.
  std::uint64_t digits = 0;
  const auto digitsFrom = [&] {
    const char* const first = p;
    for (; p != end && static_cast<unsigned>(*p - '0') < 10; ++p) {
      digits = digits * 10 + static_cast<unsigned>(*p - '0');
    }
    return p - first;
  };
  auto count = digitsFrom();
  std::ptrdiff_t after = 0;
  if (p != end && *p == '.') {
    ++p;
    after = digitsFrom();
    count += after;
  }
  if (p != end || count == 0 || count > 15) return false;
  if (digits == 0) {
    out = signedZero(negative);
    return true;
  }
  const double value = static_cast<double>(digits) / kExactPowersOfTen[after];
  out = negative ? -value : value;
  return true;
}

}  // namespace

std::string foldFullWidth(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const Character c = characterAt(text, pos);
    if (c.length == 0) break;
    if (c.folded != 0 && static_cast<unsigned char>(text[pos]) >= 0x80) {
      out.push_back(c.folded);
    } else {
      out.append(text.substr(pos, c.length));
    }
    pos += c.length;
  }
  return out;
}

bool parsePlainDecimal(std::string_view text, double& value) { return simpleDecimal(text, value); }

double parseNumber(std::string_view text) {
  if (double simple = 0; simpleDecimal(text, simple)) return simple;
  if (const std::optional<double> plain = plainAsciiNumber(text)) return *plain;
  FoldedReader in(text);
  while (isBlank(in.peek())) in.next();
  const Mantissa mantissa = readMantissa(in);
  if (!mantissa.anyDigit) return 0.0;
  const std::int64_t exponent = readExponent(in);

  if (mantissa.kept == 0) return signedZero(mantissa.negative);  // only zeros
  const std::int64_t scale = mantissa.pointExponent + exponent;
  if (scale > 400) return signedInfinity(mantissa.negative);
  if (scale < -400) return signedZero(mantissa.negative);
  if (const std::optional<double> exact = exactProduct(mantissa, scale)) return *exact;
  return correctlyRounded(mantissa, scale);
}

}  // namespace orvandel
