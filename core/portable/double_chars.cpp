// SPDX-License-Identifier: MIT
// The replacements of std::to_chars and std::from_chars for doubles, for a
// standard library that lacks them. They call the C library's snprintf with
// a precision and its strtod, which the GNU C library and musl (the C
// library of emscripten) compute exactly: snprintf writes the correctly
// rounded digits of the exact binary value, ties to even, and strtod rounds
// any decimal text correctly, ties to even. (Windows' strtod does not, at
// some rounding boundaries; its standard library has the standard
// functions.) Both run in round to nearest, the only mode the program uses.
// Neither result depends on the locale: the decimal separator that snprintf
// writes is replaced by a full stop, and the texts given to strtod have no
// separator at all.
#include "core/portable/double_chars.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace orvandel::fallback {

namespace {

constexpr int kMostDigits = 17;  // every double reads back from 17 digits

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::to_chars_result copied(char* first, char* last, std::string_view text) {
  if (static_cast<std::size_t>(last - first) < text.size()) {
    return {last, std::errc::value_too_large};
  }
  return {std::copy(text.begin(), text.end(), first), std::errc()};
}

// The texts std::to_chars gives for what has no digits.
std::string_view nonFiniteText(double value) {
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  return std::signbit(value) ? "-nan" : "nan";
}

// snprintf's "%.*e" of a finite value into [first, last), with '.' as the
// separator whatever the locale: [-]d[.ddd]e±dd. The formats' hot path, so
// a stack buffer unless the precision is large.
std::to_chars_result printfScientific(char* first, char* last, double value, int precision) {
  char small[80];
  std::string large;
  char* raw = small;
  std::size_t size = sizeof small;
  if (static_cast<std::size_t>(precision) + 32 > size) {
    large.resize(static_cast<std::size_t>(precision) + 32);
    raw = large.data();
    size = large.size();
  }
  const int length = std::snprintf(raw, size, "%.*e", precision, value);
  const std::size_t pointAt = std::signbit(value) ? 2 : 1;  // after the sign and the first digit
  char* out = first;
  for (int k = 0; k < length; ++k) {
    const char c = raw[k];
    if (!(isDigit(c) || c == '-' || c == '+' || c == 'e')) continue;  // the separator
    if (out == last) return {last, std::errc::value_too_large};
    *out++ = c;
    if (precision > 0 && static_cast<std::size_t>(out - first) == pointAt) {
      if (out == last) return {last, std::errc::value_too_large};
      *out++ = '.';
    }
  }
  return {out, std::errc()};
}

// Significant digits d1 … dn of a positive value and the decimal exponent
// of d1.
struct Digits {
  char digits[kMostDigits + 1] = {};
  int count = 0;
  int exponent = 0;
};

Digits roundedDigits(double positive, int count) {
  char text[40];
  *printfScientific(text, text + sizeof text - 1, positive, count - 1).ptr = '\0';
  Digits d;
  const char* p = text;
  for (; *p != 'e'; ++p) {
    if (isDigit(*p)) d.digits[d.count++] = *p;
  }
  d.exponent = std::atoi(p + 1);
  return d;
}

double readBack(const Digits& d) {
  // d1…dn × 10^(exponent − n + 1): an integer and an exponent, no separator.
  std::string text(d.digits, d.digits + d.count);
  text += 'e';
  text += std::to_string(d.exponent - d.count + 1);
  return std::strtod(text.c_str(), nullptr);
}

// One unit more in the last digit; 99…9 becomes 10…0 with the next exponent.
void incremented(Digits& d) {
  for (int k = d.count - 1; k >= 0; --k) {
    if (d.digits[k] != '9') {
      ++d.digits[k];
      return;
    }
    d.digits[k] = '0';
  }
  d.digits[0] = '1';
  ++d.exponent;
}

// The n-digit decimal nearest to the value when it reads back as the value;
// otherwise the next n-digit decimal on the other side of it when that one
// does. Only a power of two has a rounding interval that is narrower below
// it than above, so only there does the nearest decimal miss when the next
// one above it hits; there is no n-digit decimal in the interval when both
// miss.
bool readsBackWith(double positive, int count, Digits& d) {
  d = roundedDigits(positive, count);
  const double back = readBack(d);
  if (back == positive) return true;
  if (back > positive) return false;
  incremented(d);
  return readBack(d) == positive;
}

// The fewest digits that read back; having some number of digits that read
// back implies having every larger number, so a bisection finds it.
Digits shortestDigits(double positive) {
  int low = 1, high = kMostDigits;
  Digits best;
  readsBackWith(positive, high, best);
  while (low < high) {
    const int middle = (low + high) / 2;
    Digits d;
    if (readsBackWith(positive, middle, d)) {
      best = d;
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return best;
}

int decimalLength(int n) { return n >= 100 ? 3 : 2; }

}  // namespace

std::to_chars_result shortestChars(char* first, char* last, double value) {
  if (!std::isfinite(value)) return copied(first, last, nonFiniteText(value));
  if (value == 0) return copied(first, last, std::signbit(value) ? "-0" : "0");
  const double positive = std::fabs(value);
  const Digits d = shortestDigits(positive);
  const int n = d.count, E = d.exponent;

  const int exponentLength = n + (n > 1 ? 1 : 0) + 2 + decimalLength(std::abs(E));
  const int fixedLength = E >= 0 ? std::max(n, E + 1) + (n > E + 1 ? 1 : 0) : n - E + 1;
  std::string out = value < 0 ? "-" : "";
  if (fixedLength > exponentLength) {
    out += d.digits[0];
    if (n > 1) {
      out += '.';
      out.append(d.digits + 1, d.digits + n);
    }
    out += E < 0 ? "e-" : "e+";
    const std::string magnitude = std::to_string(std::abs(E));
    if (magnitude.size() < 2) out += '0';
    out += magnitude;
  } else if (E + 1 >= n && positive >= 0x1p53) {
    // An integer beyond 2^53 is written with all its digits, exactly.
    char exact[400];  // E + 1 ≤ 309 digits
    char* end = printfScientific(exact, exact + sizeof exact, positive, E).ptr;
    std::copy_if(exact, std::find(exact, end, 'e'), std::back_inserter(out), isDigit);
  } else if (E + 1 >= n) {
    out.append(d.digits, d.digits + n);
    out.append(static_cast<std::size_t>(E + 1 - n), '0');
  } else if (E >= 0) {
    out.append(d.digits, d.digits + E + 1);
    out += '.';
    out.append(d.digits + E + 1, d.digits + n);
  } else {
    out += "0.";
    out.append(static_cast<std::size_t>(-E - 1), '0');
    out.append(d.digits, d.digits + n);
  }
  return copied(first, last, out);
}

std::to_chars_result scientificChars(char* first, char* last, double value, int precision) {
  if (!std::isfinite(value)) return copied(first, last, nonFiniteText(value));
  return printfScientific(first, last, value, std::max(precision, 0));
}

std::from_chars_result readDecimal(const char* first, const char* last, double& value) {
  const char* p = first;
  const bool negative = p != last && *p == '-';
  if (negative) ++p;

  // value = significant × 10^scale, significant without leading zeros.
  std::string significant;
  std::int64_t scale = 0;
  bool anyDigit = false;
  for (; p != last && isDigit(*p); ++p) {
    anyDigit = true;
    if (!significant.empty() || *p != '0') significant += *p;
  }
  if (p != last && *p == '.') {
    const char* q = p + 1;
    for (; q != last && isDigit(*q); ++q) {
      anyDigit = true;
      --scale;
      if (!significant.empty() || *q != '0') significant += *q;
    }
    if (anyDigit) p = q;  // "5." ends after the point; "." alone is no number
  }
  if (!anyDigit) return {first, std::errc::invalid_argument};

  // The exponent counts only with a digit after its letter and sign.
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    const bool negativeExponent = q != last && *q == '-';
    if (q != last && (*q == '-' || *q == '+')) ++q;
    if (q != last && isDigit(*q)) {
      constexpr std::int64_t kCap = 1'000'000'000;  // far beyond any double
      std::int64_t exponent = 0;
      for (; q != last && isDigit(*q); ++q) {
        if (exponent < kCap) exponent = exponent * 10 + (*q - '0');
      }
      scale += negativeExponent ? -exponent : exponent;
      p = q;
    }
  }

  if (significant.empty()) {
    value = negative ? -0.0 : 0.0;
    return {p, std::errc()};
  }
  while (significant.back() == '0') {
    significant.pop_back();
    ++scale;
  }
  // The decimal exponent of the first digit decides the far ends alone.
  const std::int64_t leading = scale + static_cast<std::int64_t>(significant.size()) - 1;
  if (leading > 309 || leading < -325) return {p, std::errc::result_out_of_range};
  const double magnitude =
      std::strtod((significant + 'e' + std::to_string(scale)).c_str(), nullptr);
  if (std::isinf(magnitude) || magnitude == 0) return {p, std::errc::result_out_of_range};
  value = negative ? -magnitude : magnitude;
  return {p, std::errc()};
}

}  // namespace orvandel::fallback
