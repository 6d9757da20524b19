// SPDX-License-Identifier: MIT
#include "core/parse_number.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <limits>
#include <string>

#include "core/ieee_arithmetic.h"
#include "core/portable/bit_cast.h"
#include "core/portable/double_chars.h"
#include "tests/support/random_inputs.h"

namespace orvandel {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct ParseCase {
  const char* name;
  std::string text;
  double expected;
};

// Compares bit patterns, so that -0 and +0 are told apart.
void expectParses(const ParseCase& c) {
  const double got = parseNumber(c.text);
  EXPECT_EQ(bitsOf(got), bitsOf(c.expected))
      << c.name << ": \"" << c.text << "\" gave " << got << ", expected " << c.expected;
}

TEST(ParseNumber, ReadsTheLongestNumberPrefix) {
  const ParseCase cases[] = {
      {"empty", "", 0.0},
      {"letters", "abc", 0.0},
      {"leading blank", " 1.5", 1.5},
      {"leading tab and newline", "\t\n\v\f\r 2", 2.0},
      {"comma ends", "1,5", 1.0},
      {"unit after", "1.5m", 1.5},
      {"blank ends", "7 8", 7.0},
      {"exponent e", "1e3", 1000.0},
      {"exponent D", "1D3", 1000.0},
      {"exponent d", "2d-2", 0.02},
      {"exponent E with plus", "1E+2", 100.0},
      {"letter without digits", "1e", 1.0},
      {"letter and sign without digits", "1e+", 1.0},
      {"second sign ends", "1+5", 1.0},
      {"fractional exponent stops", "1e5.5", 100000.0},
      {"leading point", ".5", 0.5},
      {"trailing point", "5.", 5.0},
      {"lone minus", "-", 0.0},
      {"lone point", ".", 0.0},
      {"sign then point", "-.", 0.0},
      {"minus blank one", "- 1", 0.0},
      {"negative zero", "-0", -0.0},
      {"negative zero point zero", "-0.000", -0.0},
      {"plus sign", "+2.5", 2.5},
      {"hexadecimal", "0x10", 0.0},
      {"inf word", "inf", 0.0},
      {"nan word", "nan", 0.0},
      {"infinity text of a result", "1.#INF", 1.0},
      {"indefinite text of a result", "-1.#IND", -1.0},
      {"overflow", "1e400", kInf},
      {"negative overflow", "-1e400", -kInf},
      {"underflow", "1e-400", 0.0},
      {"negative underflow", "-1e-400", -0.0},
      {"huge exponent digits", "1e999999999999999999999", kInf},
      {"huge negative exponent digits", "-1e-999999999999999999999", -0.0},
      {"zero with huge exponent", "0e999999999", 0.0},
      {"smallest subnormal", "4.9406564584124654e-324", 4.9406564584124654e-324},
      {"largest double", "1.7976931348623157e308", 1.7976931348623157e308},
      {"just past the largest double", "1.7976931348623159e308", kInf},
      {"nearest double", "0.1", 0.1},
      {"many leading zeros", "000000000000000000000000012.5", 12.5},
      {"nineteen.sixty-two", "19.62", 19.62},
  };
  for (const ParseCase& c : cases) expectParses(c);
}

TEST(ParseNumber, FoldsFullWidthCharactersFirst) {
  const ParseCase cases[] = {
      // GBK A3B1 A3AE A3B5: full-width one, full stop, five.
      {"full-width 1.5", "\xEF\xBC\x91\xEF\xBC\x8E\xEF\xBC\x95", 1.5},
      {"full-width -1.5e2",
       "\xEF\xBC\x8D\xEF\xBC\x91\xEF\xBC\x8E\xEF\xBC\x95\xEF\xBD\x85\xEF\xBC\x92", -150.0},
      {"ideographic space skipped",
       "\xE3\x80\x80"
       "3",
       3.0},
      {"full-width comma ends",
       "2\xEF\xBC\x8C"
       "5",
       2.0},
      {"Chinese character ends", "4\xE7\xB1\xB3", 4.0},  // 4米
      {"full-width plus",
       "\xEF\xBC\x8B"
       "7",
       7.0},
      {"full-width E exponent",
       "1\xEF\xBC\xA5"
       "2",
       100.0},
      {"cut-off sequence at the end dropped", "1.5\xE7\xB1", 1.5},
      {"cut-off lead byte at the end dropped", "8\xEF", 8.0},
      {"invalid byte ends the number",
       "9\xFF"
       "1",
       9.0},
      {"continuation byte alone ends",
       "6\x80"
       "1",
       6.0},
      {"overlong encoding of a digit is no digit", "\xC0\xB1", 0.0},
  };
  for (const ParseCase& c : cases) expectParses(c);
}

TEST(ParseNumber, RoundsLongMantissasCorrectly) {
  // The halfway point between 1 and its successor, just above and just below.
  const std::string half = "1.00000000000000011102230246251565404236316680908203125";
  EXPECT_EQ(parseNumber(half), 1.0);  // ties to even
  EXPECT_EQ(parseNumber(half + "0000000000000000000000000000001"), std::nextafter(1.0, 2.0));
  std::string longTail = "1.00000000000000011102230246251565404236316680908203125";
  longTail.append(2000, '0');
  longTail.push_back('1');
  EXPECT_EQ(parseNumber(longTail), std::nextafter(1.0, 2.0));
  std::string manyDigits(100000, '9');
  EXPECT_EQ(parseNumber(manyDigits), kInf);
  EXPECT_EQ(parseNumber("0." + std::string(400, '0') + "1e500"), 1e99);
}

// Every double written with enough digits reads back as itself, through the
// short exact path and the general one alike.
TEST(ParseNumber, ReadsBackEveryDoubleWrittenInFull) {
  testing::RandomInputs random(0x2545F4914F6CDD1DULL);
  for (int k = 0; k < 200000; ++k) {
    const std::uint64_t bits = random.next();
    double x = bitCast<double>(bits);
    if (!std::isfinite(x)) continue;
    if (k % 2 == 0)
      x = std::ldexp(static_cast<double>(bits >> 40), static_cast<int>(bits % 60) - 40);
    // The shortest text that reads back, and all 17 digits.
    char shortest[64], full[64];
    const std::string texts[] = {
        std::string(shortest, shortestChars(shortest, shortest + sizeof shortest, x).ptr),
        std::string(full, scientificChars(full, full + sizeof full, x, 16).ptr)};
    for (const std::string& text : texts) {
      ASSERT_EQ(bitsOf(parseNumber(text)), bitsOf(x)) << text;
    }
  }
}

// Plain ASCII texts of few digits are read by shortcuts (the plainest,
// digits with at most a point and a sign, by one of its own); a byte beyond
// ASCII where the reading stops sends a text the whole way, and an invalid
// byte after a text ends its number without changing it. So each text must
// read as itself followed by 0x80, over short numbers of every shape (signs,
// points, exponent letters, blanks, 15 and 16 digits, exact and inexact
// powers of ten, zeros) and the number-like pieces.
TEST(ParseNumber, ShortcutReadsPlainTextsAsTheWholeWayDoes) {
  testing::RandomInputs random(20261221);
  const auto digits = [&](std::size_t most) {
    std::string out;
    for (auto n = static_cast<std::size_t>(random.below(most + 1)); n > 0; --n)
      out += static_cast<char>('0' + random.below(10));
    return out;
  };
  static constexpr const char* kAround[] = {"", "", "", " ", "\t", "+", "-", " -"};
  static constexpr const char* kLetters[] = {"e", "E", "d", "D", "e+", "e-", "E-", "x"};
  const auto check = [](const std::string& text) {
    ASSERT_EQ(bitsOf(parseNumber(text)), bitsOf(parseNumber(text + "\x80"))) << text;
    if (double plain = 0; parsePlainDecimal(text, plain)) {
      ASSERT_EQ(bitsOf(plain), bitsOf(parseNumber(text + "\x80"))) << text;
    }
  };
  for (const char* text : {"",
                           ".",
                           "-",
                           "+.",
                           "5.",
                           ".5",
                           "-0",
                           "-0.0e5",
                           "0e999",
                           "1e22",
                           "1e23",
                           "123456789012345",
                           "1234567890123456",
                           "0.000000000000000000001",
                           "9007199254740993",
                           "1e-22",
                           "1e-23",
                           "4.35",
                           "0.1e1",
                           "1e",
                           "1e+",
                           "  7 ",
                           "3d2",
                           "000.001",
                           "-.5",
                           "1.2.3",
                           "999999999999999",
                           "99999999999999.9",
                           "12,5"}) {
    check(text);
  }
  // The plainest texts, and only they, are read in one pass.
  for (const char* text : {"0", "-0", "+7", "12.5", "5.", ".5", "000.001", "999999999999999"}) {
    double value = 0;
    EXPECT_TRUE(parsePlainDecimal(text, value)) << text;
  }
  for (const char* text : {"", ".", "-", " 1", "1 ", "1e2", "1.2.3", "1234567890123456", "１"}) {
    double value = 0;
    EXPECT_FALSE(parsePlainDecimal(text, value)) << text;
  }
  for (int k = 0; k < 300000; ++k) {
    std::string text = kAround[static_cast<std::size_t>(random.below(std::size(kAround)))];
    text += digits(k % 3 == 0 ? 17 : 8);
    if (random.below(2) != 0) text += "." + digits(k % 5 == 0 ? 16 : 6);
    if (random.below(3) == 0)
      text += kLetters[static_cast<std::size_t>(random.below(std::size(kLetters)))] + digits(3);
    if (random.below(4) == 0)
      text += kAround[static_cast<std::size_t>(random.below(std::size(kAround)))];
    check(text);
    std::string pieces = random.numberLikeText(6);
    if (std::all_of(pieces.begin(), pieces.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
      check(pieces);
    }
  }
}

TEST(FoldFullWidth, MapsOnlyTheListedCharacters) {
  EXPECT_EQ(foldFullWidth("\xEF\xBC\x91\xEF\xBC\x8E\xEF\xBC\x95"), "1.5");
  EXPECT_EQ(foldFullWidth("\xE3\x80\x80"
                          "a"),
            " a");                                             // A1A1
  EXPECT_EQ(foldFullWidth("\xEF\xBD\x9E"), "~");               // A1AB
  EXPECT_EQ(foldFullWidth("\xE2\x98\x86\xE2\x98\x85"), "**");  // A1EE A1EF
  EXPECT_EQ(foldFullWidth("\xEF\xBF\xA5\xEF\xBF\xA3"), "$~");  // A3A4 A3FE
  EXPECT_EQ(foldFullWidth("\xEF\xBC\x84"), "\xEF\xBC\x84");    // U+FF04 is A1E7
  EXPECT_EQ(foldFullWidth("  blanks stay  "), "  blanks stay  ");
  EXPECT_EQ(foldFullWidth("\xE6\xB0\xB4"), "\xE6\xB0\xB4");  // 水 unchanged
  EXPECT_EQ(foldFullWidth("x\xE6\xB0"), "x");                // cut off: dropped
  EXPECT_EQ(foldFullWidth("\xFF"
                          "a"),
            "\xFF"
            "a");  // invalid byte copied
}

}  // namespace
}  // namespace orvandel
