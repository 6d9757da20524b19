// SPDX-License-Identifier: MIT
#include "core/format_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/ieee_arithmetic.h"
#include "core/portable/bit_cast.h"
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
