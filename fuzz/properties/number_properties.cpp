// SPDX-License-Identifier: MIT
#include "fuzz/properties/number_properties.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "core/format_number.h"
#include "core/parse_number.h"
#include "core/portable/bit_cast.h"

namespace orvandel::hardening {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
// The range from '\t' to '\r' takes in line feed, vertical tab and form feed. Bytes above 0x7F are
// never blanks, whether char is signed or not.
bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Failures print the bits because a decimal text would not tell NaNs apart or reproduce the value
// with certainty.
std::string hexBits(double x) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "0x%016llx",
                static_cast<unsigned long long>(bitCast<std::uint64_t>(x)));
  return buffer;
}

// A finite text taken apart: its sign, its significant digits without
// leading or trailing zeros, and the decimal exponent E of the first one.
struct Shown {
  // "-0.0125" is held as negative, "125" and −2. The text "0" leaves all three fields at their
  // defaults.
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

constexpr std::string_view kSpecialTexts[] = {"1.#INF", "-1.#INF", "-1.#IND", "1.#QNAN",
                                              "-1.#QNAN"};

// The grammar check proper; fills `shown` for a finite text.
std::string grammar(std::string_view t, int P, bool finite, Shown& shown) {
  // For a non-finite value any of the five passes here; whether it is the right one is left to the
  // caller.
  for (std::string_view special : kSpecialTexts) {
    if (t == special) return finite ? "a special text for a finite value" : "";
  }
  if (!finite) return "a non-finite value not shown as one of the five special texts";
  // The only text for zero: "0.0" fails below on its trailing zero and "-0" as a negative zero.
  if (t == "0") return "";
  std::size_t i = 0;
  if (i < t.size() && t[i] == '-') {
    shown.negative = true;
    ++i;
  }
  const std::size_t intBegin = i;
  while (i < t.size() && isDigit(t[i])) ++i;
  const std::string_view integer = t.substr(intBegin, i - intBegin);
  std::string_view fraction;
  if (integer.empty()) return "no digit before the full stop";
  if (i < t.size() && t[i] == '.') {
    const std::size_t fracBegin = ++i;
    while (i < t.size() && isDigit(t[i])) ++i;
    fraction = t.substr(fracBegin, i - fracBegin);
    if (fraction.empty()) return "a trailing full stop";
    if (fraction.back() == '0') return "a trailing zero after the full stop";
  }
  const bool exponentForm = i < t.size() && t[i] == 'e';
  if (exponentForm) {
    ++i;
    if (i >= t.size() || (t[i] != '+' && t[i] != '-')) return "an exponent without its sign";
    const bool negativeExponent = t[i++] == '-';
    const std::size_t expBegin = i;
    while (i < t.size() && isDigit(t[i])) ++i;
    const std::string_view exponent = t.substr(expBegin, i - expBegin);
    if (exponent.size() < 3) return "an exponent of fewer than three digits";
    // Three digits are the minimum width, and more are allowed only when needed: "1e+013" passes,
    // "1e+0013" does not.
    if (exponent.size() > 3 && exponent[0] == '0') return "an exponent padded beyond three digits";
    if (integer.size() != 1 || integer[0] == '0') return "a mantissa not of the form d.ddd";
    shown.exponent = std::atoi(std::string(exponent).c_str()) * (negativeExponent ? -1 : 1);
    // With the matching check in the fixed branch this gives each value exactly one form. For P =
    // 13, exponents −4 to 12 must be fixed and all others must use the exponent form.
    if (shown.exponent >= -4 && shown.exponent < P) return "exponent form for a fixed-form value";
    shown.digits = std::string(integer) + std::string(fraction);
  } else {
    if (integer.size() > 1 && integer[0] == '0') return "a leading zero";
    if (integer == "0") {
      if (fraction.empty()) return "a negative zero";
      // The checks above make sure that the fraction is not empty and does not end in 0, so a
      // non-zero digit is found. "0.0012" has two zeros, which gives exponent −3 and digits "12".
      const std::size_t zeros = fraction.find_first_not_of('0');
      shown.exponent = -static_cast<int>(zeros) - 1;
      shown.digits = std::string(fraction.substr(zeros));
    } else {
      shown.exponent = static_cast<int>(integer.size()) - 1;
      shown.digits = std::string(integer) + std::string(fraction);
    }
    if (shown.exponent < -4 || shown.exponent >= P) return "fixed form for an exponent-form value";
  }
  // Each part above stops at the first character it cannot use, so anything left over shows up
  // here.
  if (i != t.size()) return "characters after the number";
  while (shown.digits.size() > 1 && shown.digits.back() == '0') shown.digits.pop_back();
  // Counted after the trailing zeros are dropped, so "1200" has two significant digits.
  if (static_cast<int>(shown.digits.size()) > P) return "more than P significant digits";
  return "";
}

// Adds one to the last digit and carries to the left, keeping the number of digits. When all are
// nines the exponent grows instead: "999" with exponent 2 becomes "100" with exponent 3.
void roundUpDigits(std::string& digits, int& exponent) {
  for (std::size_t k = digits.size(); k-- > 0;) {
    if (digits[k] != '9') {
      ++digits[k];
      return;
    }
    digits[k] = '0';
  }
  digits.insert(digits.begin(), '1');
  digits.pop_back();
  ++exponent;
}

// The leading digits of the exact decimal expansion of a > 0, from the C
// library's printf, which writes the exact value when asked for enough
// digits (a double has at most 767 significant ones).
Shown exactDigits(double a, std::size_t count) {
  // The text has one digit, the point, 799 digits and an exponent of at most five characters, 806
  // in all, so it fits.
  char buffer[1024];
  std::snprintf(buffer, sizeof buffer, "%.799e", a);
  const char* e = std::strchr(buffer, 'e');
  Shown out;
  out.digits.push_back(buffer[0]);
  // Starts at buffer + 2 to leave out the decimal point.
  out.digits.append(buffer + 2, static_cast<std::size_t>(e - (buffer + 2)));
  // Cuts without rounding, so that roundHalfUp decides on a true digit of the expansion. The
  // caller must ask for at least one digit more than it will keep.
  out.digits.resize(count);
  out.exponent = std::atoi(e + 1);
  return out;
}

// Digits rounded half up on the digit after the first `keep`.
void roundHalfUp(Shown& s, std::size_t keep) {
  // Needs more than `keep` digits in s. The one digit is enough to decide, because a half rounds
  // up whatever follows it.
  const bool up = s.digits[keep] >= '5';
  s.digits.resize(keep);
  if (up) roundUpDigits(s.digits, s.exponent);
}

void stripTrailingZeros(std::string& digits) {
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

// Only the expected digits are stripped here, since the grammar check has already stripped the
// shown ones.
std::string compareDigits(const Shown& shown, Shown expected) {
  stripTrailingZeros(expected.digits);
  if (shown.digits != expected.digits || shown.exponent != expected.exponent) {
    return "digits " + shown.digits + "e" + std::to_string(shown.exponent) + " instead of " +
           expected.digits + "e" + std::to_string(expected.exponent);
  }
  return "";
}

// The longest "[sign] mantissa [exponent]" at the start of an ASCII text
// after blanks, with the exponent letter as 'e', for the C library.
std::string numberPrefix(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && isBlank(s[i])) ++i;
  std::string out;
  // The sign is copied even when no digits follow; the test for zero digits below then drops it
  // again.
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) out.push_back(s[i++]);
  std::size_t digits = 0;
  while (i < s.size() && isDigit(s[i])) out.push_back(s[i++]), ++digits;
  if (i < s.size() && s[i] == '.') {
    std::size_t k = i + 1;
    while (k < s.size() && isDigit(s[k])) ++k;
    // A full stop counts only with a digit on one side: "5." and ".5" are taken, a lone "." is
    // not.
    if (digits > 0 || k > i + 1) {
      out.append(s.substr(i, k - i));
      digits += k - i - 1;
      i = k;
    }
  }
  if (digits == 0) return "";
  // strtod does not know 'd' as an exponent letter, so "1.5D3" is passed on as "1.5e3".
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    std::size_t k = i + 1;
    if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
    const std::size_t expDigits = k;
    while (k < s.size() && isDigit(s[k])) ++k;
    // An exponent letter without digits is not part of the number: "2e+" gives "2".
    if (k > expDigits) out.append("e").append(s.substr(i + 1, k - i - 1));
  }
  return out;
}

// strtod sees only the prefix, because on the whole text it would also accept "inf", "nan" and
// hexadecimal numbers. A text without a number counts as +0, even "-". Beyond the range strtod
// gives an infinity, and the parser is held to that too.
double referenceValue(std::string_view folded) {
  const std::string prefix = numberPrefix(folded);
  if (prefix.empty()) return 0.0;
  return std::strtod(prefix.c_str(), nullptr);
}

std::string compareParse(double got, double expected, std::string_view what) {
  if (std::isnan(got)) return std::string(what) + ": a NaN";
  // Compared by bits, so that −0 and +0 count as different.
  if (bitCast<std::uint64_t>(got) != bitCast<std::uint64_t>(expected)) {
    return std::string(what) + ": " + hexBits(got) + " instead of " + hexBits(expected);
  }
  return "";
}

// Gives the ASCII character for a full-width one, or 0 when the code point is to stay as it is.
// U+FF11 minus 0xFEE0 is 0x31, the digit '1'. U+FF04 is left out of the range and stays unfolded,
// while U+FFE5 becomes '$'.
char foldCodePoint(char32_t cp) {
  if (cp >= 0xFF01 && cp <= 0xFF5D && cp != 0xFF04) return static_cast<char>(cp - 0xFEE0);
  switch (cp) {
    case 0xFFE5: return '$';
    case 0xFFE3:
    case 0xFF5E: return '~';
    case 0x3000: return ' ';
    case 0x2605:
    case 0x2606: return '*';
    default: return 0;
  }
}

// Code points that one byte of fuzz input may stand for: the full-width
// row and its neighbours, blanks of other scripts, Chinese, and a few that
// need four bytes in UTF-8.
constexpr char32_t kInteresting[] = {
    0xFF10,  0xFF11, 0xFF15, 0xFF19, 0xFF0E,   0xFF0B, 0xFF0D, 0xFF0C, 0xFF45, 0xFF25, 0xFF44,
    0xFF24,  0xFF01, 0xFF5D, 0xFF5E, 0xFF04,   0xFFE3, 0xFFE5, 0x3000, 0x2605, 0x2606, 0x00A0,
    0x2002,  0x2212, 0x00B7, 0x3002, 0x6C34,   0x58C5, 0x0661, 0x0967, 0x0410, 0x03B1, 0x1D7CE,
    0x1F600, 0xFEFF, 0x200B, 0xFFFD, 0x10FFFF, 0x0080, 0x07FF, 0x0800, 0xFFFF, 0x10000};

}  // namespace

std::string checkFormatGrammar(std::string_view text, int P, bool finite) {
  Shown shown;
  return grammar(text, P, finite, shown);
}

std::string checkFormatDouble(double x) {
  const std::string t = formatDouble(x);
  Shown shown;
  if (std::string e = grammar(t, 13, std::isfinite(x), shown); !e.empty()) {
    return "formatDouble(" + hexBits(x) + ") = \"" + t + "\": " + e;
  }
  if (!std::isfinite(x)) {
    // The default NaN is tested before the sign, because it has a text of its own apart from the
    // other NaNs.
    const bool right = std::isinf(x)     ? t == (x > 0 ? "1.#INF" : "-1.#INF")
                       : isDefaultNaN(x) ? t == "-1.#IND"
                       : std::signbit(x) ? t == "-1.#QNAN"
                                         : t == "1.#QNAN";
    return right ? "" : "formatDouble(" + hexBits(x) + ") = \"" + t + "\": the wrong special text";
  }
  // Zeros of both signs must give "0", so they leave before the sign comparison, which −0 would
  // fail.
  if (x == 0.0) return t == "0" ? "" : "formatDouble(" + hexBits(x) + ") = \"" + t + "\"";
  if (shown.negative != std::signbit(x)) return "formatDouble(" + hexBits(x) + "): wrong sign";
  // Rounding happens twice, first to 17 digits and then to 13, which is why 18 are fetched. The
  // two steps can differ from a single one: if digits 14 to 18 are 49995, the first step makes
  // digits 14 to 17 into 5000 and the second rounds up, where direct rounding to 13 would go down.
  Shown expected = exactDigits(std::fabs(x), 18);
  roundHalfUp(expected, 17);
  roundHalfUp(expected, 13);
  if (std::string e = compareDigits(shown, expected); !e.empty()) {
    return "formatDouble(" + hexBits(x) + ") = \"" + t + "\": " + e;
  }
  // Parsing may give a different double, as 13 digits do not identify one, but its text must be
  // the same again.
  const std::string again = formatDouble(parseNumber(t));
  if (again != t) return "formatDouble(parseNumber(\"" + t + "\")) = \"" + again + "\"";
  return "";
}

std::string checkFormatFloat(single x) {
  const std::string t = formatFloat(x);
  // Widening a single to a double is exact, so the digits taken from it are those of the single
  // itself.
  const double wide = static_cast<double>(x);
  const std::string what = "formatFloat(" + hexBits(wide) + ") = \"" + t + "\"";
  Shown shown;
  if (std::string e = grammar(t, 6, std::isfinite(x), shown); !e.empty()) return what + ": " + e;
  // Unlike in checkFormatDouble, one text stands for every NaN, whatever its sign or bits.
  if (std::isnan(x)) return t == "1.#QNAN" ? "" : what + ": a NaN not shown as 1.#QNAN";
  if (std::isinf(x)) return t == (x > 0 ? "1.#INF" : "-1.#INF") ? "" : what;
  if (x == 0.0f) return t == "0" ? "" : what;
  if (shown.negative != std::signbit(x)) return what + ": wrong sign";
  // Here there is one rounding only, from the seventh digit to six.
  Shown expected = exactDigits(std::fabs(wide), 7);
  roundHalfUp(expected, 6);
  if (std::string e = compareDigits(shown, expected); !e.empty()) return what + ": " + e;
  // Six digits identify a normal single (FLT_DIG is 6).
  if (std::fabs(x) >= FLT_MIN) {
    const std::string again = formatFloat(toSingle(parseNumber(t)));
    if (again != t) return what + ": read back as \"" + again + "\"";
  }
  return "";
}

std::string checkRoundToDecimals(double x, int n) {
  const double r = roundToDecimals(x, n);
  const std::string what =
      "roundToDecimals(" + hexBits(x) + ", " + std::to_string(n) + ") = " + hexBits(r);
  // Zeros and NaNs must come back bit for bit, including the sign of −0 and the payload of a NaN.
  if (x == 0.0 || std::isnan(x)) {
    return bitCast<std::uint64_t>(r) == bitCast<std::uint64_t>(x) ? "" : what + ": changed";
  }
  if (std::isnan(r)) return what + ": a NaN from a number";
  if (std::signbit(r) != std::signbit(x)) return what + ": lost the sign";
  // Rounding −x must give exactly the negated result, so halves have to round by magnitude and not
  // towards one side.
  if (bitCast<std::uint64_t>(roundToDecimals(-x, n)) != bitCast<std::uint64_t>(-r)) {
    return what + ": not symmetric in the sign";
  }
  if (std::isinf(x)) return r == x ? "" : what + ": an infinity changed";
  if (std::isinf(r)) {
    // Only when a × 10^n, or the rounded multiple of 10^-n, leaves the range.
    const long double scaled = std::fabs(static_cast<long double>(x)) *
                               std::pow(10.0L, static_cast<long double>(std::max(n, 0)));
    // With n = 3, an infinity from 1e305 is accepted, since the scaled 1e308 is above DBL_MAX / 20
    // (about 9e306); from 1e300 it is a failure. A negative n counts as 0 in this scale.
    if (scaled < static_cast<long double>(DBL_MAX) / 20) return what + ": an infinity in range";
    return "";
  }
  // Within half a unit of the n-th decimal, the 1e-12 of the half test and
  // the rounding of the scaling included.
  const long double unit = std::pow(10.0L, -static_cast<long double>(n));
  // For n = 3 the unit is 0.001, so r may lie 0.0005 from x plus small allowances. The term with
  // DBL_EPSILON grows with x and dominates for large values; denorm_min keeps the bound above zero
  // when the unit underflows.
  const long double slack = 0.5L * unit + 2e-12L * unit +
                            8 * std::fabs(static_cast<long double>(x)) * DBL_EPSILON +
                            std::numeric_limits<double>::denorm_min();
  if (std::fabs(static_cast<long double>(r) - static_cast<long double>(x)) > slack) {
    return what + ": further than half a unit from x";
  }
  // A second rounding changes nothing while the scaled value is small
  // enough that i / p × p, two roundings, stays within half a unit of i.
  const double twice = roundToDecimals(r, n);
  const long double scaled =
      std::fabs(static_cast<long double>(x)) * std::pow(10.0L, static_cast<long double>(n));
  // The limit of 2^50 is about 1.1 × 10^15, so with n = 3 this holds for x up to about 1.1 ×
  // 10^12. Beyond it, and for a result of zero, a second rounding is not judged.
  if (r != 0.0 && scaled < 0x1p50L && bitCast<std::uint64_t>(twice) != bitCast<std::uint64_t>(r)) {
    return what + ": a second rounding gives " + hexBits(twice);
  }
  // Ties the rounding to the text that shows it. The smallest non-zero magnitude at three decimals
  // is 0.001, whose exponent −3 still belongs to the fixed form.
  if (n == 3 && std::fabs(r) < 1e13) {
    const std::string t = formatDouble(r);
    const std::size_t point = t.find('.');
    if (t.find('e') != std::string::npos ||
        (point != std::string::npos && t.size() - point - 1 > 3)) {
      return what + ": written as \"" + t + "\"";
    }
  }
  return "";
}

// The same result is checked in two ways: against the parser's own reading of the folded text,
// which shows that folding first makes no difference, and against the C library's reading of that
// text.
std::string checkParseBytes(std::string_view bytes) {
  const double got = parseNumber(bytes);
  const std::string folded = foldFullWidth(bytes);
  if (std::string e = compareParse(got, parseNumber(folded), "read folded"); !e.empty()) return e;
  return compareParse(got, referenceValue(folded), "C library");
}

// Builds the expected fold with foldCodePoint instead of foldFullWidth, so that foldFullWidth is
// itself put to the test at the end. Code points that do not fold are encoded unchanged.
std::string checkParseUtf8(std::u32string_view codePoints) {
  std::string folded;
  for (char32_t cp : codePoints) {
    if (const char ascii = foldCodePoint(cp); ascii != 0) {
      folded.push_back(ascii);
    } else {
      folded += encodeUtf8(std::u32string_view(&cp, 1));
    }
  }
  const std::string text = encodeUtf8(codePoints);
  const double got = parseNumber(text);
  if (std::string e = compareParse(got, referenceValue(folded), "C library"); !e.empty()) return e;
  if (foldFullWidth(text) != folded) return "foldFullWidth differs from the fold by code point";
  return "";
}

// Bytes below 0x80 stand for themselves, those up to 0xEF choose from kInteresting, and those from
// 0xF0 on build a code point with the next two bytes: F1 F6 00 gives U+1F600.
std::u32string codePointsFromBytes(std::string_view bytes) {
  std::u32string out;
  for (std::size_t k = 0; k < bytes.size(); ++k) {
    const auto b = static_cast<unsigned char>(bytes[k]);
    if (b < 0x80) {
      out.push_back(b);
    } else if (b < 0xF0) {
      // The 112 byte values wrap round the shorter table, so 0x80 and 0xAB both choose its first
      // entry, U+FF10.
      out.push_back(kInteresting[(b - 0x80) % std::size(kInteresting)]);
    } else if (k + 2 < bytes.size()) {
      // Any code point of the first 17 planes except the surrogates.
      char32_t cp = (static_cast<char32_t>(b & 0x0F) << 16) |
                    (static_cast<char32_t>(static_cast<unsigned char>(bytes[k + 1])) << 8) |
                    static_cast<unsigned char>(bytes[k + 2]);
      k += 2;
      cp %= 0x110000;
      // A surrogate has no valid UTF-8 form, so it is replaced to keep the encoded text valid.
      if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;
      out.push_back(cp);
    }
  }
  return out;
}

// Does not check its input: surrogates and values above U+10FFFF must be kept out by the caller,
// as codePointsFromBytes does. U+FF11 takes the three-byte branch and gives EF BC 91.
std::string encodeUtf8(std::u32string_view codePoints) {
  std::string out;
  for (char32_t cp : codePoints) {
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

}  // namespace orvandel::hardening
