// SPDX-License-Identifier: MIT
// The fuzz properties on a fixed stream of inputs, so that they hold in the
// ordinary build too: arbitrary bit patterns and bytes, and values chosen
// where the conversions are easiest to get wrong.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <vector>

#include "core/format_number.h"
#include "fuzz/properties/click_properties.h"
#include "fuzz/properties/number_properties.h"
#include "tests/support/random_inputs.h"

namespace orvandel::hardening {

using testing::RandomInputs;
namespace {

constexpr int kInputs = 100'000;

// Values near the decisions of the formats and of the rounding: decimals
// with few digits, their neighbours, ties of the 13th and the 6th digit,
// powers of ten, the ends of the range, and the results the boxes show.
double edgyDouble(RandomInputs& random) {
  const double scale = std::pow(10.0, static_cast<double>(random.below(40)) - 20.0);
  const double decimal = static_cast<double>(random.below(2'000'001)) / 1000.0 * scale;
  double x = decimal;
  switch (random.below(6)) {
    case 0: x = std::nextafter(decimal, 0.0); break;
    case 1: x = std::nextafter(decimal, INFINITY); break;
    case 2: x = (static_cast<double>(random.below(10'000'000'000'000ULL)) + 0.5) * scale; break;
    case 3: x = roundToDecimals(static_cast<double>(toSingle(decimal)), 3); break;
    case 4:
      x = random.below(2) ? DBL_MAX / static_cast<double>(random.below(1000) + 1)
                          : DBL_MIN * static_cast<double>(random.below(1000) + 1);
      break;
    default: break;
  }
  return random.below(2) ? -x : x;
}

#define EXPECT_PROPERTY(check)               \
  do {                                       \
    const std::string failure = (check);     \
    ASSERT_TRUE(failure.empty()) << failure; \
  } while (false)

TEST(FormatProperties, FormatDoubleOnBitPatternsAndEdgyValues) {
  RandomInputs random(1);
  for (int k = 0; k < kInputs; ++k) {
    EXPECT_PROPERTY(checkFormatDouble(k % 2 ? random.anyDouble() : edgyDouble(random)));
  }
}

TEST(FormatProperties, FormatFloatOnBitPatternsAndEdgyValues) {
  RandomInputs random(2);
  for (int k = 0; k < kInputs; ++k) {
    EXPECT_PROPERTY(checkFormatFloat(k % 2 ? random.anySingle() : toSingle(edgyDouble(random))));
  }
}

TEST(FormatProperties, RoundToDecimalsOnBitPatternsAndEdgyValues) {
  // Mostly the three decimals of the calculators; other counts, and the
  // extremes of the int, now and then.
  constexpr int kExtremeCounts[] = {INT_MIN, -400, -309, -308, -22, 0, 22, 308, 309, 400, INT_MAX};
  RandomInputs random(3);
  for (int k = 0; k < kInputs; ++k) {
    const double x = k % 2 ? random.anyDouble() : edgyDouble(random);
    int n = 3;
    if (k % 5 == 1) n = static_cast<int>(random.below(61)) - 30;
    if (k % 50 == 7) n = kExtremeCounts[random.below(std::size(kExtremeCounts))];
    EXPECT_PROPERTY(checkRoundToDecimals(x, n));
  }
}

TEST(ParseProperties, ParseNumberOnArbitraryBytes) {
  RandomInputs random(4);
  for (int k = 0; k < kInputs; ++k) {
    EXPECT_PROPERTY(checkParseBytes(k % 2 ? random.bytes(24) : random.numberLikeText(12)));
  }
}

TEST(ParseProperties, ParseNumberOnArbitraryUtf8) {
  RandomInputs random(5);
  for (int k = 0; k < kInputs; ++k) {
    EXPECT_PROPERTY(checkParseUtf8(codePointsFromBytes(random.bytes(24))));
  }
}

TEST(ParseProperties, ParseNumberReadsBackEveryFormattedDouble) {
  RandomInputs random(6);
  for (int k = 0; k < kInputs; ++k) {
    const std::string t = formatGeneral(random.anyDouble(), 17);
    EXPECT_PROPERTY(checkParseBytes(t));
  }
}

TEST(ClickProperties, EveryCalculatorOnNumberLikeTexts) {
  RandomInputs random(7);
  for (const CalculatorBoxes& window : kCalculators) {
    SCOPED_TRACE(windowKeyName(window.key));
    const std::size_t boxes = typedInputs(window).size();
    for (int k = 0; k < kInputs / static_cast<int>(std::size(kCalculators)); ++k) {
      std::vector<std::string> texts;
      for (std::size_t b = 0; b < boxes; ++b) {
        // Empty boxes now and then; otherwise short texts that are mostly numbers.
        texts.push_back(random.below(20) == 0 ? std::string() : random.numberLikeText(4));
      }
      EXPECT_PROPERTY(checkCalculatorClick(window, texts));
    }
  }
}

}  // namespace
}  // namespace orvandel::hardening
