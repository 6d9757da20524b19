// SPDX-License-Identifier: MIT
// The decimal texts of doubles: the functions the core calls, on cases
// whose texts are known, in every build; and where the standard library has
// std::to_chars and std::from_chars for doubles, the replacements against
// them on the random streams.
#include "core/portable/double_chars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "core/portable/bit_cast.h"
#include "tests/support/random_inputs.h"

namespace orvandel {
namespace {

using ToChars = std::to_chars_result (*)(char*, char*, double);

std::string shortestWith(ToChars write, double x) {
  char buffer[64];
  const auto result = write(buffer, buffer + sizeof buffer, x);
  EXPECT_EQ(result.ec, std::errc());
  return std::string(buffer, result.ptr);
}

std::string scientificWith(bool replacement, double x, int precision) {
  std::string buffer(static_cast<std::size_t>(precision) + 40, '\0');
  char* first = buffer.data();
  char* last = first + buffer.size();
  const auto result = replacement ? fallback::scientificChars(first, last, x, precision)
                                  : scientificChars(first, last, x, precision);
  EXPECT_EQ(result.ec, std::errc());
  return std::string(first, result.ptr);
}

// What a reading gave: how far it read, its error and the value's bits.
struct Reading {
  std::ptrdiff_t used;
  std::errc ec;
  std::uint64_t bits;
  bool operator==(const Reading&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Reading& r) {
  return out << "used " << r.used << ", error " << static_cast<int>(r.ec) << ", bits " << std::hex
             << r.bits << std::dec;
}

using FromChars = std::from_chars_result (*)(const char*, const char*, double&);

Reading readWith(FromChars read, const std::string& text) {
  double value = -42.0;  // left as it is when nothing is read
  const auto result = read(text.data(), text.data() + text.size(), value);
  return {result.ptr - text.data(), result.ec, bitCast<std::uint64_t>(value)};
}

const ToChars kShortest[] = {shortestChars, fallback::shortestChars};
const FromChars kRead[] = {readDecimal, fallback::readDecimal};

TEST(DoubleChars, ShortestTexts) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0"},
      {-0.0, "-0"},
      {0.1, "0.1"},
      {0.30000000000000004, "0.30000000000000004"},
      {100.0, "100"},
      {-2.5, "-2.5"},
      {1e-4, "1e-04"},
      {1.25e-5, "1.25e-05"},
      {1e15, "1e+15"},
      {123456789012.0, "123456789012"},
      {1e22, "1e+22"},
      {1e23, "1e+23"},
      {0x1p70, "1180591620717411303424"},  // an integer beyond 2^53: exact
      {12345678901234567.0, "12345678901234568"},
      {0x1p53, "9007199254740992"},
      {0x1p-1074, "5e-324"},  // the smallest subnormal
      {0x1.fffffffffffffp1023, "1.7976931348623157e+308"},
      {0x1p-1022, "2.2250738585072014e-308"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
  };
  for (const auto& c : cases) {
    for (ToChars write : kShortest) EXPECT_EQ(shortestWith(write, c.value), c.text) << c.text;
  }
}

TEST(DoubleChars, ScientificTexts) {
  const struct {
    double value;
    int precision;
    const char* text;
  } cases[] = {
      {1.0, 0, "1e+00"},           {0.1, 24, "1.000000000000000055511151e-01"},
      {2.5, 0, "2e+00"},  // an exact half: to even
      {3.5, 0, "4e+00"},           {-1e300, 3, "-1.000e+300"},
      {-0.0, 2, "-0.00e+00"},      {0.0, 0, "0e+00"},
      {0x1p-1074, 2, "4.94e-324"}, {9.5, 0, "1e+01"},
  };
  for (const auto& c : cases) {
    for (bool replacement : {false, true}) {
      EXPECT_EQ(scientificWith(replacement, c.value, c.precision), c.text) << c.text;
    }
  }
  // The exact expansion: 0.1 has 55 significant digits, then zeros.
  const std::string exact = scientificWith(true, 0.1, 800);
  EXPECT_EQ(exact.substr(0, 56), "1.000000000000000055511151231257827021181583404541015625");
  EXPECT_EQ(exact.find_first_not_of('0', 56), exact.size() - 4);
  EXPECT_EQ(exact.substr(exact.size() - 4), "e-01");
}

TEST(DoubleChars, ReadDecimalTexts) {
  const struct {
    const char* text;
    Reading expected;
  } cases[] = {
      {"1.5E3", {5, std::errc(), 0x4097700000000000ULL}},
      {".5", {2, std::errc(), 0x3FE0000000000000ULL}},
      {"5.", {2, std::errc(), 0x4014000000000000ULL}},
      {"-0", {2, std::errc(), 0x8000000000000000ULL}},
      {"0e999", {5, std::errc(), 0}},
      {"1e", {1, std::errc(), 0x3FF0000000000000ULL}},
      {"1e+", {1, std::errc(), 0x3FF0000000000000ULL}},
      {"0x10", {1, std::errc(), 0}},
      {"2.5e-324", {8, std::errc(), 1}},  // rounds up to the smallest subnormal
      {"1.7976931348623158e308", {22, std::errc(), 0x7FEFFFFFFFFFFFFFULL}},
      {"1.7976931348623159e308",
       {22, std::errc::result_out_of_range, bitCast<std::uint64_t>(-42.0)}},
      {"2e-324", {6, std::errc::result_out_of_range, bitCast<std::uint64_t>(-42.0)}},
      {"-1e-400", {7, std::errc::result_out_of_range, bitCast<std::uint64_t>(-42.0)}},
      {"1e999999999999999999", {20, std::errc::result_out_of_range, bitCast<std::uint64_t>(-42.0)}},
      {"+1", {0, std::errc::invalid_argument, bitCast<std::uint64_t>(-42.0)}},
      {".", {0, std::errc::invalid_argument, bitCast<std::uint64_t>(-42.0)}},
      {"-.e1", {0, std::errc::invalid_argument, bitCast<std::uint64_t>(-42.0)}},
      {"inf", {0, std::errc::invalid_argument, bitCast<std::uint64_t>(-42.0)}},
      {"nan", {0, std::errc::invalid_argument, bitCast<std::uint64_t>(-42.0)}},
      // The halfway point between 1 and its successor, then a little above it.
      {"1.00000000000000011102230246251565404236316680908203125",
       {55, std::errc(), 0x3FF0000000000000ULL}},
      {"1.000000000000000111022302462515654042363166809082031250000000001",
       {65, std::errc(), 0x3FF0000000000001ULL}},
  };
  for (const auto& c : cases) {
    for (FromChars read : kRead) EXPECT_EQ(readWith(read, c.text), c.expected) << c.text;
  }
}

// The replacements are as exact as the C library under them: the GNU C
// library's and musl's are; Windows' strtod misses the last bit at some
// rounding boundaries (under Wine at least), and the Windows build has the
// standard functions.
#if defined(__cpp_lib_to_chars) && !defined(_WIN32)

// Finite doubles of every kind: any bit pattern, ordinary sizes, integers
// about 2^53, powers of two (whose rounding interval is narrower below)
// and numbers with few digits.
double anyFiniteDouble(testing::RandomInputs& random) {
  for (;;) {
    double x = 0;
    switch (random.below(6)) {
      case 0: x = random.anyDouble(); break;
      case 1: x = random.uniform(-1e4, 1e4); break;
      case 2: x = static_cast<double>(random.below(1ULL << 55)); break;
      case 3: x = std::ldexp(1.0, static_cast<int>(random.below(2098)) - 1074); break;
      case 4:
        x = static_cast<double>(random.below(100000)) /
            std::pow(10.0, static_cast<double>(random.below(12)));
        break;
      default: x = std::ldexp(random.uniform(1, 2), static_cast<int>(random.below(2046)) - 1022);
    }
    if (std::isfinite(x)) return random.below(2) ? -x : x;
  }
}

TEST(DoubleChars, ShortestReplacementMatchesToChars) {
  testing::RandomInputs random(261);
  for (int k = 0; k < 100'000; ++k) {
    const double x = anyFiniteDouble(random);
    ASSERT_EQ(shortestWith(fallback::shortestChars, x), shortestWith(shortestChars, x))
        << std::hexfloat << x;
  }
  for (int e = -1074; e <= 1023; ++e) {
    const double x = std::ldexp(1.0, e);
    ASSERT_EQ(shortestWith(fallback::shortestChars, x), shortestWith(shortestChars, x))
        << std::hexfloat << x;
  }
}

TEST(DoubleChars, ScientificReplacementMatchesToChars) {
  testing::RandomInputs random(262);
  for (int k = 0; k < 50'000; ++k) {
    const double x = anyFiniteDouble(random);
    const int precision = k % 100 == 0 ? 800 : static_cast<int>(random.below(30));
    ASSERT_EQ(scientificWith(true, x, precision), scientificWith(false, x, precision))
        << std::hexfloat << x << " to " << precision;
  }
}

// Decimal texts: digits around a point with an exponent that reaches both
// ends of the range, long mantissas, and number-like pieces.
std::string decimalText(testing::RandomInputs& random) {
  if (random.below(8) == 0) return random.numberLikeText(5);
  std::string text = random.below(2) ? "-" : "";
  const std::size_t digits = 1 + random.below(random.below(10) == 0 ? 60 : 18);
  const std::size_t point = random.below(digits + 2);
  for (std::size_t k = 0; k < digits; ++k) {
    if (k == point) text += '.';
    text += static_cast<char>('0' + (k == 0 && random.below(4) == 0 ? 0 : random.below(10)));
  }
  if (random.below(4) != 0) {
    text += random.below(2) ? 'e' : 'E';
    const std::uint64_t sign = random.below(3);
    if (sign != 2) text += sign ? '+' : '-';
    text += std::to_string(random.below(random.below(3) == 0 ? 340 : 30));
  }
  return text;
}

TEST(DoubleChars, ReadDecimalReplacementMatchesFromChars) {
  testing::RandomInputs random(263);
  for (int k = 0; k < 200'000; ++k) {
    const std::string text = decimalText(random);
    ASSERT_EQ(readWith(fallback::readDecimal, text), readWith(readDecimal, text)) << text;
  }
  // Every double written shortest and in full reads back the same way.
  for (int k = 0; k < 50'000; ++k) {
    const std::string text = shortestWith(shortestChars, anyFiniteDouble(random));
    ASSERT_EQ(readWith(fallback::readDecimal, text), readWith(readDecimal, text)) << text;
  }
}

#else

TEST(DoubleChars, ReplacementsMatchTheStandardFunctions) {
  GTEST_SKIP() << "no std::to_chars for doubles to compare with, or a C library that is not "
                  "exact";
}

#endif

}  // namespace
}  // namespace orvandel
