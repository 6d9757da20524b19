// SPDX-License-Identifier: MIT
// Qt sets the process locale from the environment, and an engineer's may
// write numbers with a decimal comma. The conversions must not notice: this
// runs under such a locale, compiled for the test into the build directory.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "core/format_number.h"
#include "core/parse_number.h"

namespace orvandel {
namespace {

TEST(LocaleIndependence, ConversionsIgnoreADecimalCommaLocale) {
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "the test locale is missing";
  ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
  EXPECT_EQ(parseNumber("2.5"), 2.5);
  EXPECT_EQ(parseNumber("2,5"), 2.0);
  EXPECT_EQ(parseNumber("1.5e3"), 1500.0);
  EXPECT_EQ(parseNumber("0." + std::string(30, '3')), 1.0 / 3.0);  // the general path
  EXPECT_EQ(formatDouble(2.5), "2.5");
  EXPECT_EQ(formatDouble(1.5e20), "1.5e+020");
  EXPECT_EQ(formatFloat(0.15f), "0.15");
}

}  // namespace
}  // namespace orvandel
