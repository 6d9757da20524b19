// SPDX-License-Identifier: MIT
#include "core/format_number.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ios>
#include <limits>
#include <string>

#include "core/ieee_arithmetic.h"
#include "core/portable/bit_cast.h"
#include "core/portable/double_chars.h"
#include "tests/support/random_inputs.h"

namespace orvandel {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kPositiveNaN = bitCast<double>(0x7FF8000000000000ULL);

struct FormatCase {
  const char* name;
  double value;
  const char* asDouble;
  const char* asFloat;  // formatFloat of the nearest single
};

TEST(FormatNumber, ExampleTable) {
  const FormatCase cases[] = {
      {"zero", 0.0, "0", "0"},
      {"negative zero", -0.0, "0", "0"},
      {"0.9", 0.9, "0.9", "0.9"},
      {"0.005", 0.005, "0.005", "0.005"},
      {"1.1", 1.1, "1.1", "1.1"},
      {"19.62", 19.62, "19.62", "19.62"},
      {"-19.62", -19.62, "-19.62", "-19.62"},
      {"123456.7", 123456.7, "123456.7", "123457"},
      {"1234567", 1234567.0, "1234567", "1.23457e+006"},
      {"12345678901234", 12345678901234.0, "1.234567890123e+013", "1.23457e+013"},
      {"0.0001", 0.0001, "0.0001", "0.0001"},
      {"0.00001", 0.00001, "1e-005", "1e-005"},
      {"1e15", 1e15, "1e+015", "1e+015"},
      {"1/3", 1.0 / 3.0, "0.3333333333333", "0.333333"},
      {"2/3", 2.0 / 3.0, "0.6666666666667", "0.666667"},
      {"0.1 + 0.2", 0.1 + 0.2, "0.3", "0.3"},
      {"9.9999999999999", 9.9999999999999, "10", "10"},
      {"999999.5", 999999.5, "999999.5", "1e+006"},
      {"+infinity", kInf, "1.#INF", "1.#INF"},
      {"-infinity", -kInf, "-1.#INF", "-1.#INF"},
      {"default NaN", defaultNaN(), "-1.#IND", "1.#QNAN"},
      {"NaN with sign bit clear", kPositiveNaN, "1.#QNAN", "1.#QNAN"},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(formatDouble(c.value), c.asDouble) << c.name;
    EXPECT_EQ(formatFloat(toSingle(c.value)), c.asFloat) << c.name;
  }
}

TEST(FormatNumber, ExponentFormAndBoundaries) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {1.5e20, "1.5e+020"},
      {1e308, "1e+308"},
      {-2.5e-7, "-2.5e-007"},
      {4.9406564584124654e-324, "4.940656458412e-324"},
      {1.7976931348623157e308, "1.797693134862e+308"},
      {1e13, "1e+013"},
      {9999999999999.0, "9999999999999"},
      {9999999999999.5, "1e+013"},  // rounds up into the exponent form
      {0.00009999999999999, "9.999999999999e-005"},
      {0.000099999999999999, "0.0001"},  // 14 nines round up into the fixed form
      {0.00009999999999999999, "0.0001"},
      {123.456, "123.456"},
      {-0.001, "-0.001"},
      {1.383649404518e13, "1.383649404518e+013"},
      {9.199768270985e18, "9.199768270985e+018"},
      {4500000079872.0, "4500000079872"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatDouble(c.value), c.text) << c.value;
}

TEST(FormatNumber, RoundsTwiceHalfUp) {
  // 1.2345678901234999891… is 1.2345678901235000 at 17 digits (half up on
  // the 18th), which then rounds up at 13 digits, although the value itself
  // lies below the half of the 13th digit.
  EXPECT_EQ(formatDouble(1.23456789012349996), "1.234567890124");
  EXPECT_EQ(formatDouble(0.49999999999999994), "0.5");
  EXPECT_EQ(formatDouble(0.123456789012345), "0.1234567890123");
  EXPECT_EQ(formatDouble(1234567.8901234999), "1234567.890123");
  EXPECT_EQ(formatGeneral(0.5, 1), "0.5");
  EXPECT_EQ(formatGeneral(0.25, 1), "0.3");  // half up, not to even
  EXPECT_EQ(formatGeneral(2.5, 1), "3");
  EXPECT_EQ(formatGeneral(9.5, 1), "1e+001");
  EXPECT_EQ(formatGeneral(1.0 / 3.0, 20), "0.33333333333333331");
}

TEST(FormatNumber, FloatRoundsTheExactSingleHalfAwayFromZero) {
  const struct {
    single value;
    const char* text;
  } cases[] = {
      {0.1f, "0.1"},
      {0.15f, "0.15"},
      {1.0000005f, "1"},       // 1.00000047683716: the 7th digit is 0
      {1.234565f, "1.23457"},  // 1.23456501960754: half away from zero
      {1.234564f, "1.23456"},
      {0.0055229999f, "0.005523"},
      {131072.0f, "131072"},
      {-0.005f, "-0.005"},
      {3.4028235e38f, "3.40282e+038"},
      {1e-45f, "1.4013e-045"},
      {bitCast<single>(0xFFC00000U), "1.#QNAN"},
      {bitCast<single>(0x7FC00000U), "1.#QNAN"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatFloat(c.value), c.text) << c.value;
}

// Grammar of every text the formats write, over a spread of bit patterns.
TEST(FormatNumber, TextsKeepTheirGrammar) {
  testing::RandomInputs random(0x9E3779B97F4A7C15ULL);
  for (int k = 0; k < 200000; ++k) {
    const double x = random.anyDouble();
    for (const std::string& t : {formatDouble(x), formatFloat(static_cast<single>(x))}) {
      if (t.find('#') != std::string::npos) {
        EXPECT_TRUE(t == "1.#INF" || t == "-1.#INF" || t == "-1.#IND" || t == "1.#QNAN" ||
                    t == "-1.#QNAN")
            << t;
        continue;
      }
      ASSERT_FALSE(t.empty());
      EXPECT_NE(t.back(), '.') << t;
      const auto e = t.find('e');
      const std::string mantissa = t.substr(0, e);
      if (mantissa.find('.') != std::string::npos) {
        EXPECT_NE(mantissa.back(), '0') << t;
      }
      if (e != std::string::npos) {
        ASSERT_GE(t.size(), e + 5) << t;
        EXPECT_TRUE(t[e + 1] == '+' || t[e + 1] == '-') << t;
      }
    }
  }
}

}  // namespace
}  // namespace orvandel

namespace orvandel {
namespace {

// The significant digits of formatGeneral(x, 17), without sign, point,
// exponent and the zeros before the first digit and after the last.
std::string significantDigits(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == 'e') break;
    if (c >= '0' && c <= '9' && !(out.empty() && c == '0')) out += c;
  }
  while (out.size() > 1 && out.back() == '0') out.pop_back();
  return out;
}

// 17 digits of the exact expansion (800 places), half up on
// the exact 18th, trailing zeros dropped: what every path of the
// formatter must give, the exact integer one and the digit-generation one.
std::string referenceDigits(double a) {
  char exact[1100];
  const auto end = scientificChars(exact, exact + sizeof exact, a, 800);
  std::string digits;
  for (const char* p = exact; p != end.ptr && *p != 'e'; ++p) {
    if (*p != '.') digits += *p;
  }
  std::string d17 = digits.substr(0, 17);
  if (digits[17] >= '5') {
    int k = 16;
    while (k >= 0 && d17[static_cast<std::size_t>(k)] == '9')
      d17[static_cast<std::size_t>(k--)] = '0';
    if (k < 0) {
      d17 = "1" + d17.substr(0, 16);
    } else {
      ++d17[static_cast<std::size_t>(k)];
    }
  }
  while (d17.size() > 1 && d17.back() == '0') d17.pop_back();
  return d17;
}

TEST(FormatNumber, EveryPathGivesTheDigitsOfTheExactExpansion) {
  testing::RandomInputs random(20261222);
  for (int k = 0; k < 200'000; ++k) {
    double a = 0;
    switch (k % 4) {
      case 0: a = std::fabs(random.anyDouble()); break;
      case 1: a = std::exp(random.uniform(std::log(1e-7), std::log(1e17))); break;
      // Three-decimal results and whole numbers, whose expansions end soon.
      case 2: a = roundToDecimals(random.uniform(0, 5000), 3); break;
      default: a = static_cast<double>(random.below(1'000'000'000)); break;
    }
    if (!std::isfinite(a) || a == 0) continue;
    ASSERT_EQ(significantDigits(formatGeneral(a, 17)), referenceDigits(a)) << a;
  }
}

// formatGeneral(x, P) from the exact expansion by string steps alone: 17
// digits half up on the exact 18th, those half up on digit P + 1, trailing
// zeros dropped, the exponent form below 1e-4 and from 10^P on.
std::string referenceGeneral(double x, int P) {
  if (x == 0) return "0";
  char exact[1100];
  const auto end = scientificChars(exact, exact + sizeof exact, std::fabs(x), 800);
  std::string digits;
  const char* p = exact;
  for (; p != end.ptr && *p != 'e'; ++p) {
    if (*p != '.') digits += *p;
  }
  int E = std::stoi(std::string(p + 1, static_cast<const char*>(end.ptr)));
  // Adds one at the last of the first n digits, with the carry.
  const auto roundUp = [&](std::string& d, std::size_t n) {
    std::size_t k = n;
    while (k > 0 && d[k - 1] == '9') d[--k] = '0';
    if (k == 0) {
      d[0] = '1';
      ++E;
    } else {
      ++d[k - 1];
    }
  };
  std::string shown = digits.substr(0, 17);
  if (digits[17] >= '5') roundUp(shown, 17);
  shown.resize(static_cast<std::size_t>(std::max(P, 17)) + 1, '0');
  if (P < 17 && shown[static_cast<std::size_t>(P)] >= '5')
    roundUp(shown, static_cast<std::size_t>(P));
  shown.resize(static_cast<std::size_t>(P));
  while (shown.size() > 1 && shown.back() == '0') shown.pop_back();
  std::string text = std::signbit(x) ? "-" : "";
  if (E < -4 || E >= P) {
    text += shown.substr(0, 1);
    if (shown.size() > 1) text += "." + shown.substr(1);
    std::string exponent = std::to_string(std::abs(E));
    while (exponent.size() < 3) exponent = "0" + exponent;
    text += std::string(E < 0 ? "e-" : "e+") + exponent;
  } else if (E >= 0) {
    shown.resize(std::max(shown.size(), static_cast<std::size_t>(E) + 1), '0');
    text += shown.substr(0, static_cast<std::size_t>(E) + 1);
    if (shown.size() > static_cast<std::size_t>(E) + 1)
      text += "." + shown.substr(static_cast<std::size_t>(E) + 1);
  } else {
    text += "0." + std::string(static_cast<std::size_t>(-E - 1), '0') + shown;
  }
  return text;
}

// Every precision over the random stream and the edges of the integer
// paths: halfway cases at both roundings, carries through nines (9.995,
// 0.9999999999999996), powers of ten and their neighbours, the ends of the
// exact range (1e-5, 2^53), subnormals, the largest and smallest doubles,
// both signs.
TEST(FormatNumber, EveryPrecisionRoundsTheExactDigitsTwice) {
  std::vector<double> values = {9.995,
                                0.9995,
                                99.995,
                                9.9999999999999,
                                0.9999999999999996,
                                0.5,
                                1.5,
                                2.5,
                                0.125,
                                1e-5,
                                9.99999e-6,
                                1e-4,
                                0x1p53,
                                0x1p53 + 2,
                                0x1p53 - 1,
                                123456789012.5,
                                1234567890123.5,
                                0.0012345,
                                4.35,
                                std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::min(),
                                std::numeric_limits<double>::denorm_min(),
                                2.2250738585072009e-308};
  for (int n = -320; n <= 308; n += 7) {
    const double p = std::pow(10.0, n);
    values.insert(values.end(), {p, std::nextafter(p, 0.0), std::nextafter(p, kInf), 9.995 * p});
  }
  testing::RandomInputs random(0xC0FFEE);
  for (int k = 0; k < 10'000; ++k) {
    switch (k % 4) {
      case 0: values.push_back(random.anyDouble()); break;
      case 1: values.push_back(std::exp(random.uniform(std::log(1e-9), std::log(1e20)))); break;
      case 2: values.push_back(roundToDecimals(random.uniform(0, 5000), 3)); break;
      // Halfway at the 13th digit of the 17-digit string.
      default: values.push_back(static_cast<double>(random.below(1'000'000'000'000)) / 1e3 + 5e-4);
    }
  }
  for (const double v : values) {
    for (const double x : {v, -v}) {
      if (!std::isfinite(x)) continue;
      for (const int P : {1, 2, 3, 6, 10, 12, 13, 14, 16, 17, 18, 20, 31, 40}) {
        ASSERT_EQ(formatGeneral(x, P), referenceGeneral(x, P)) << x << " P=" << P;
      }
    }
  }
}

// The result text by its integer path against the general one: the random
// stream over every magnitude and over that of results, the halves at the
// third decimal and the doubles beside them, the tie of 0.0005 less the
// 1e-12 that rounding allows, the end of the integer path at 10^9, zeros,
// subnormals, the largest doubles and the values that are no numbers.
TEST(FormatNumber, ThreeDecimalsAsTheGeneralPathGivesThem) {
  std::vector<double> values = {0.0,
                                0.0005,
                                0.0005 - 1e-12,
                                0.0004999999999,
                                0.0015,
                                0.9995,
                                999.9995,
                                1.0,
                                1e-3,
                                0.1,
                                123456.7895,
                                999999999.9995,
                                999999999.9994,
                                1e9,
                                1e12,
                                1e13,
                                std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::min(),
                                std::numeric_limits<double>::denorm_min(),
                                kInf,
                                defaultNaN(),
                                kPositiveNaN};
  for (std::uint64_t k = 0; k < 3000; ++k) {
    const double half = (static_cast<double>(k) + 0.5) / 1000;
    values.insert(values.end(), {half, std::nextafter(half, 0.0), std::nextafter(half, kInf)});
    values.push_back(static_cast<double>(k) / 1000);
  }
  for (double p = 1e9; p > 1e-6; p /= 10) {
    values.insert(values.end(), {p, std::nextafter(p, 0.0), std::nextafter(p, kInf)});
  }
  testing::RandomInputs random(20261221);
  for (int k = 0; k < 300'000; ++k) {
    switch (k % 4) {
      case 0: values.push_back(random.anyDouble()); break;
      case 1: values.push_back(std::exp(random.uniform(std::log(1e-6), std::log(1e13)))); break;
      case 2: values.push_back(static_cast<double>(toSingle(random.uniform(-50, 5000)))); break;
      default: values.push_back(static_cast<double>(random.below(2'000'000'000'000)) / 2000);
    }
  }
  for (const double v : values) {
    for (const double x : {v, -v}) {
      ASSERT_EQ(formatThreeDecimals(x), formatDouble(roundToDecimals(x, 3)))
          << std::hex << bitCast<std::uint64_t>(x);
    }
  }
}

}  // namespace
}  // namespace orvandel
