// SPDX-License-Identifier: MIT
#include "core/format_number.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "core/portable/double_chars.h"

namespace orvandel {

namespace {

// Leading decimal digits of a positive finite value, truncated (not rounded),
// and the decimal exponent of the first one.
struct TruncatedDigits {
  std::array<char, 18> digits{};
  int exponent = 0;
};

// Parses the scientific form "d.ddd…e±xx" into its digits and exponent.
int splitScientific(const char* first, const char* last, char* digits, std::size_t count) {
  std::size_t n = 0;
  const char* p = first;
  for (; p != last && *p != 'e'; ++p) {
    if (*p != '.' && n < count) digits[n++] = *p;
  }
  int exponent = 0;
  std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), last, exponent);
  return exponent;
}

// The first `count` digits of the exact decimal expansion of a > 0. A few
// digits past them, correctly rounded, decide the truncation unless they
// are all zeros, where a carry may have come from below; then the exact
// expansion (never longer than 767 significant digits) is written out.
template <std::size_t count>
int leadingDigits(double a, char* digits) {
  constexpr int kGuard = 7;
  char buffer[64];
  const auto quick = scientificChars(buffer, buffer + sizeof buffer, a, count + kGuard - 1);
  char wide[count + kGuard];
  int exponent = splitScientific(buffer, quick.ptr, wide, count + kGuard);
  const bool ambiguous =
      std::all_of(wide + count, wide + count + kGuard, [](char c) { return c == '0'; });
  if (!ambiguous) {
    std::copy(wide, wide + count, digits);
    return exponent;
  }
  char exact[1100];
  const auto full = scientificChars(exact, exact + sizeof exact, a, 800);
  return splitScientific(exact, full.ptr, digits, count);
}

// Adds one unit at the last of `n` digits; a carry out of the first digit
// gives 1 followed by zeros and raises the exponent.
void roundUp(char* digits, int n, int& exponent) {
  for (int k = n - 1; k >= 0; --k) {
    if (digits[k] != '9') {
      ++digits[k];
      return;
    }
    digits[k] = '0';
  }
  digits[0] = '1';
  ++exponent;
}

// Lays out d1 … dP with decimal exponent E in the fixed or exponent form.
std::string layout(bool negative, const char* digits, int P, int E) {
  int last = P;  // digits kept after trailing zeros are dropped
  while (last > 1 && digits[last - 1] == '0') --last;

  std::string out;
  out.reserve(static_cast<std::size_t>(P) + 12);
  if (negative) out.push_back('-');
  if (E < -4 || E >= P) {
    out.push_back(digits[0]);
    if (last > 1) {
      out.push_back('.');
      out.append(digits + 1, digits + last);
    }
    out.push_back('e');
    out.push_back(E < 0 ? '-' : '+');
    const int magnitude = std::abs(E);
    if (magnitude < 100) out.push_back('0');
    if (magnitude < 10) out.push_back('0');
    out.append(std::to_string(magnitude));
  } else if (E >= 0) {
    out.append(digits, digits + E + 1);
    if (last > E + 1) {
      out.push_back('.');
      out.append(digits + E + 1, digits + last);
    }
  } else {
    out.append("0.");
    out.append(static_cast<std::size_t>(-E - 1), '0');
    out.append(digits, digits + last);
  }
  return out;
}

// The six digits of a single, rounded half away from zero, by exact integer
// arithmetic: |x| = m·2^e with m < 2^24, so |x|·10^s = num / den exactly,
// in 64 bits for the values of ordinary inputs and in 128 bits for all but
// the smallest and the largest singles (false then). The guess loop formats
// two singles a pass, so this is its hot path.
__extension__ typedef unsigned __int128 Wide;

template <typename Integer>
Integer tenTo(int n) {
  Integer p = 1;
  for (int k = 0; k < n; ++k) p *= 10;
  return p;
}

// 0: six digits in `n`; +1 or −1: the exponent guess was one too low or high.
template <typename Integer>
int scaledDigits(std::uint32_t m, int e, int s, std::uint32_t& n) {
  Integer num = m, den = 1;
  if (s > 0) num *= tenTo<Integer>(s);
  if (s < 0) den = tenTo<Integer>(-s);
  if (e > 0) num <<= e;
  if (e < 0) den <<= -e;
  Integer q = num / den;
  const Integer rest = num - q * den;
  if (q >= 1'000'000) return 1;
  if (q < 100'000) return -1;
  if (rest >= den - rest) ++q;  // a half or more rounds away from zero
  n = static_cast<std::uint32_t>(q);
  return 0;
}

bool sixDigitsExactly(single x, char* digits, int& exponent) {
  const double a = std::fabs(static_cast<double>(x));
  if (!(a >= 1e-26)) return false;
  int exp2 = 0;
  const double fraction = std::frexp(a, &exp2);
  const auto m = static_cast<std::uint32_t>(std::ldexp(fraction, 24));
  const int e = exp2 - 24;
  const auto bitsOfTens = [](int n) { return (n * 10 + 2) / 3; };  // ≥ n·log2(10)
  // floor(log10 a) or one below it; the scaling corrects it.
  int E = static_cast<int>(std::floor((exp2 - 1) * 0.30102999566398120));
  std::uint32_t n = 0;
  for (int attempt = 0; attempt < 4; ++attempt) {
    const int s = 5 - E;  // scale so that six digits stand before the point
    const int numBits = 24 + (s > 0 ? bitsOfTens(s) : 0) + (e > 0 ? e : 0);
    const int denBits = (s < 0 ? bitsOfTens(-s) : 0) + (e < 0 ? -e : 0);
    if (numBits > 127 || denBits > 127) return false;
    const int off = numBits <= 63 && denBits <= 63 ? scaledDigits<std::uint64_t>(m, e, s, n)
                                                   : scaledDigits<Wide>(m, e, s, n);
    if (off != 0) {
      E += off;
      continue;
    }
    if (n == 1'000'000) {
      n = 100'000;
      ++E;
    }
    for (int k = 5; k >= 0; --k) {
      digits[k] = static_cast<char>('0' + n % 10);
      n /= 10;
    }
    exponent = E;
    return true;
  }
  return false;
}

const char* nonFiniteText(double value) {
  if (std::isinf(value)) return value > 0 ? "1.#INF" : "-1.#INF";
  if (isDefaultNaN(value)) return "-1.#IND";
  return std::signbit(value) ? "-1.#QNAN" : "1.#QNAN";
}

}  // namespace

std::string formatGeneral(double value, int P) {
  if (!std::isfinite(value)) return nonFiniteText(value);
  if (value == 0.0) return "0";
  P = std::max(P, 1);

  // 17 digits, half up on the exact 18th.
  char d18[18];
  int E = leadingDigits<18>(std::fabs(value), d18);
  char digits[17];
  std::copy(d18, d18 + 17, digits);
  if (d18[17] >= '5') roundUp(digits, 17, E);

  // Then that string to P digits, half up on digit P + 1.
  std::string shown(static_cast<std::size_t>(std::max(P, 17)), '0');
  std::copy(digits, digits + 17, shown.begin());
  if (P < 17 && shown[static_cast<std::size_t>(P)] >= '5') roundUp(shown.data(), P, E);
  return layout(std::signbit(value), shown.data(), P, E);
}

std::string formatDouble(double x) { return formatGeneral(x, 13); }

std::string formatFloat(single x) {
  if (std::isnan(x)) return "1.#QNAN";
  if (std::isinf(x)) return x > 0 ? "1.#INF" : "-1.#INF";
  if (x == 0.0f) return "0";
  // Six digits of the exact value, halves away from zero.
  char d7[7];
  int E = 0;
  if (!sixDigitsExactly(x, d7, E)) {
    E = leadingDigits<7>(std::fabs(static_cast<double>(x)), d7);
    if (d7[6] >= '5') roundUp(d7, 6, E);
  }
  return layout(std::signbit(x), d7, 6, E);
}

}  // namespace orvandel
