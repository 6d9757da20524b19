// SPDX-License-Identifier: MIT
#include "core/format_number.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "core/portable/bit_cast.h"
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

// How many significant digits the exact decimal expansion of a > 0 has at
// most, from the decimal exponent of its first digit: a = m·2^q with m odd
// ends q places after the point when q < 0, and is an integer otherwise.
// Short for the values whose expansion ends soon (450, 1.5), where digit
// generation to 800 places would cost the most.
int exactDigitCount(double a, int decimalExponent) {
  int q = 0;
  const double fraction = std::frexp(a, &q);
  const auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 64 - 11));
  q -= 64 - 11;
  q += __builtin_ctzll(m);  // m > 0
  const int digits = q >= 0 ? decimalExponent + 1 : decimalExponent + 1 - q;
  return std::min(std::max(digits, 1), 800);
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
  const int precision = std::max(static_cast<int>(count), exactDigitCount(a, exponent));
  const auto full = scientificChars(exact, exact + sizeof exact, a, precision - 1);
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

// Lays out d1 … dP with decimal exponent E in the fixed or exponent form,
// into a buffer first: the text is made once, at its length, so that the
// short texts of ordinary results take no allocation. The copies are loops
// of their own: the ranges are a few bytes, shorter than a library call.
std::string layout(bool negative, const char* digits, int P, int E) {
  int last = P;  // digits kept after trailing zeros are dropped
  // Eight at a time first: a result of three decimals ends in many.
  while (last > 8 && std::memcmp(digits + last - 8, "00000000", 8) == 0) last -= 8;
  while (last > 1 && digits[last - 1] == '0') --last;

  // A sign, P digits, "0." and up to four zeros, or "e-ddd".
  char small[96];
  std::string large;
  char* buffer = small;
  if (P + 16 > static_cast<int>(sizeof small)) {
    large.resize(static_cast<std::size_t>(P) + 16);
    buffer = large.data();
  }
  char* out = buffer;
  const auto put = [&](char c) { *out++ = c; };
  const auto putRange = [&](const char* first, const char* end) {
    while (first != end) *out++ = *first++;
  };
  if (negative) put('-');
  if (E < -4 || E >= P) {
    put(digits[0]);
    if (last > 1) {
      put('.');
      putRange(digits + 1, digits + last);
    }
    put('e');
    put(E < 0 ? '-' : '+');
    const int magnitude = std::abs(E);
    char exponent[8];
    const auto written = std::to_chars(exponent, exponent + sizeof exponent, magnitude);
    for (std::ptrdiff_t pad = 3 - (written.ptr - exponent); pad > 0; --pad) put('0');
    putRange(exponent, written.ptr);
  } else if (E >= 0) {
    putRange(digits, digits + E + 1);
    if (last > E + 1) {
      put('.');
      putRange(digits + E + 1, digits + last);
    }
  } else {
    put('0');
    put('.');
    for (int k = 0; k < -E - 1; ++k) put('0');
    putRange(digits, digits + last);
  }
  return std::string(buffer, static_cast<std::size_t>(out - buffer));
}

// The six digits of a single, rounded half away from zero, by exact integer
// arithmetic: |x| = m·2^e with m < 2^24, so |x|·10^s = num / den exactly,
// in 64 bits for the values of ordinary inputs and in 128 bits for all but
// the smallest and the largest singles (false then). The guess loop formats
// two singles a pass, so this is its hot path.
__extension__ typedef unsigned __int128 Wide;

// 10^0 … 10^38, every power of ten below 2^128.
constexpr auto kPowersOfTen = [] {
  std::array<Wide, 39> powers{};
  Wide p = 1;
  for (Wide& power : powers) {
    power = p;
    p *= 10;
  }
  return powers;
}();

template <typename Integer>
Integer tenTo(int n) {
  return static_cast<Integer>(kPowersOfTen[static_cast<std::size_t>(n)]);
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

// The first 18 digits of the exact expansion of a > 0, truncated, as an
// integer (10^17 <= q < 10^18), by exact integer arithmetic where it fits:
// a = m·2^e with m < 2^53, and a·10^s = m·10^s·2^e with s ≤ 22 and e ≤ 0
// stays within 128 bits, so the digits are a shift away. This covers every
// magnitude from 1e-5 to 2^53; false elsewhere.
bool eighteenDigitsExactly(double a, std::uint64_t& digits, int& exponent) {
  // The fields of a normal double, read directly: frexp and ldexp are calls.
  const std::uint64_t bits = bitCast<std::uint64_t>(a);
  const int biased = static_cast<int>(bits >> 52) & 0x7FF;
  if (biased == 0 || biased == 0x7FF) return false;
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int exp2 = biased - 1022;  // a = 0.m·2^exp2, as frexp gives it
  const int e = exp2 - 53;
  if (e > 0) return false;
  // floor(log10(2^(exp2 − 1))), by 78913 / 2^18 ≈ log10 2; an estimate the
  // loop corrects.
  int E = ((exp2 - 1) * 78913) >> 18;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int s = 17 - E;  // eighteen digits before the point
    if (s < 0 || s > 22 || -e >= 128) return false;
    const Wide num = static_cast<Wide>(m) * tenTo<Wide>(s);
    const auto q = static_cast<std::uint64_t>(num >> -e);
    if (q >= tenTo<std::uint64_t>(18)) {
      ++E;
      continue;
    }
    if (q < tenTo<std::uint64_t>(17)) {
      --E;
      continue;
    }
    digits = q;
    exponent = E;
    return true;
  }
  return false;
}

// The same by digit generation, for every other magnitude.
std::uint64_t eighteenDigitsGenerated(double a, int& exponent) {
  char d18[18];
  exponent = leadingDigits<18>(a, d18);
  std::uint64_t q = 0;
  for (const char d : d18) q = q * 10 + static_cast<std::uint64_t>(d - '0');
  return q;
}

// The pairs "00" to "99", for writing two digits at a time.
constexpr auto kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int k = 0; k < 100; ++k) {
    pairs[static_cast<std::size_t>(2 * k)] = static_cast<char>('0' + k / 10);
    pairs[static_cast<std::size_t>(2 * k + 1)] = static_cast<char>('0' + k % 10);
  }
  return pairs;
}();

// The n ≤ 9 decimal digits of v < 10^n, leading zeros included, two at a
// time in 32-bit arithmetic.
void writeShortDigits(std::uint32_t v, char* out, int n) {
  while (n >= 2) {
    const std::uint32_t pair = (v % 100) * 2;
    v /= 100;
    n -= 2;
    out[n] = kDigitPairs[pair];
    out[n + 1] = kDigitPairs[pair + 1];
  }
  if (n == 1) out[0] = static_cast<char>('0' + v);
}

// The n ≤ 18 decimal digits of v < 10^n, leading zeros included. The last
// eight are often all zeros (a result of three decimals).
void writeDigits(std::uint64_t v, char* out, int n) {
  if (n <= 9) {
    writeShortDigits(static_cast<std::uint32_t>(v), out, n);
    return;
  }
  const auto low = static_cast<std::uint32_t>(v % 100'000'000);
  const std::uint64_t high = v / 100'000'000;
  writeDigits(high, out, n - 8);
  if (low == 0) {
    std::fill(out + n - 8, out + n, '0');
  } else {
    writeShortDigits(low, out + n - 8, 8);
  }
}

// The 17 digits of a finite a > 0, rounded half up on the exact 18th, as
// an integer below 10^17 with at least 10^16.
std::uint64_t seventeenDigits(double a, int& exponent) {
  std::uint64_t q = 0;
  if (!eighteenDigitsExactly(a, q, exponent)) q = eighteenDigitsGenerated(a, exponent);
  std::uint64_t d17 = q / 10;
  if (q % 10 >= 5 && ++d17 == tenTo<std::uint64_t>(17)) {
    d17 = tenTo<std::uint64_t>(16);
    ++exponent;
  }
  return d17;
}

// The 17 digits rounded half up to P < 17 digits (a second rounding, on
// the 17-digit string's digit P + 1), written out.
template <typename Scale>
void roundedDigits(std::uint64_t d17, int P, Scale scale, char* digits, int& exponent) {
  std::uint64_t kept = d17 / scale;
  const std::uint64_t next = d17 / (scale / 10) % 10;
  if (next >= 5 && ++kept == tenTo<std::uint64_t>(P)) {
    kept = tenTo<std::uint64_t>(P - 1);
    ++exponent;
  }
  writeDigits(kept, digits, P);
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
  int E = 0;
  const std::uint64_t d17 = seventeenDigits(std::fabs(value), E);
  if (P < 17) {
    char digits[17];
    // The scale of the texts of every result is a constant: no division.
    if (P == 13) {
      roundedDigits(d17, 13, std::integral_constant<std::uint64_t, 10'000>(), digits, E);
    } else {
      roundedDigits(d17, P, tenTo<std::uint64_t>(17 - P), digits, E);
    }
    return layout(std::signbit(value), digits, P, E);
  }
  // From 17 digits on, zeros after the 17th.
  std::string longShown;
  char shortShown[32];
  char* shown = shortShown;
  if (P > 30) {
    longShown.assign(static_cast<std::size_t>(P), '0');
    shown = longShown.data();
  } else {
    std::fill(shortShown, shortShown + sizeof shortShown, '0');
  }
  writeDigits(d17, shown, 17);
  return layout(std::signbit(value), shown, P, E);
}

std::string formatDouble(double x) { return formatGeneral(x, 13); }

std::size_t formatThreeDecimals(double x, char* out) {
  // Below 10^9 roundToDecimals(x, 3) takes, for a = |x|, w = a·1000 + 1e-12
  // (the same two operations here), its integer part k < 2^53 and k + 1
  // when the fraction is a half or more, and gives ±fl(k / 1000). Both the
  // part and the fraction are exact in doubles, and k in 64 bits.
  const double a = std::fabs(x);
  std::uint64_t k = 0;
  if (a < 1e9) {  // not NaN
    const double w = a * 1000.0 + 1e-12;
    k = static_cast<std::uint64_t>(w);
    if (w - static_cast<double>(k) >= 0.5) ++k;
  }
  if (!(a < 1e9) || k >= tenTo<std::uint64_t>(12)) {
    const std::string text = formatDouble(roundToDecimals(x, 3));
    std::copy(text.begin(), text.end(), out);
    return text.size();
  }
  // ±0 is "0" whatever its sign.
  if (k == 0) {
    out[0] = '0';
    return 1;
  }
  // For 1 <= k < 10^12 the text is k / 1000 itself. r = fl(k / 1000) lies
  // within 2^-53·r of it, its 17 digits within half a unit of the 17th of
  // those, together less than 2·10^(E-15) for the place 10^E of the first
  // digit (-3 <= E <= 9). k / 1000 is a multiple of 10^-3, a point of the
  // grid of 13 digits (spacing 10^(E-12) <= 10^-3), so the rounding to 13
  // digits cannot leave it: it is a distance of 10^(E-12)/2 away from the
  // halves. E < 13 and E >= -4 give the fixed form, trailing zeros dropped.
  char* p = out;
  if (x < 0) *p++ = '-';
  const auto whole = static_cast<std::uint32_t>(k / 1000);  // below 10^9
  auto fraction = static_cast<std::uint32_t>(k % 1000);
  int wholeDigits = 1;
  while (wholeDigits < 9 && whole >= tenTo<std::uint32_t>(wholeDigits)) ++wholeDigits;
  writeShortDigits(whole, p, wholeDigits);
  p += wholeDigits;
  if (fraction != 0) {
    *p++ = '.';
    int places = 3;
    if (fraction % 100 == 0) {
      fraction /= 100;
      places = 1;
    } else if (fraction % 10 == 0) {
      fraction /= 10;
      places = 2;
    }
    writeShortDigits(fraction, p, places);
    p += places;
  }
  return static_cast<std::size_t>(p - out);
}

std::string formatThreeDecimals(double x) {
  char text[kLongestDoubleText];
  return std::string(text, formatThreeDecimals(x, text));
}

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
