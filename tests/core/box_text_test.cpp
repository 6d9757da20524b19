// SPDX-License-Identifier: MIT
#include "core/box_text.h"

#include <gtest/gtest.h>

#include <optional>

namespace orvandel {
namespace {

// Pins down two byte-level text checks, one for emptiness and one for a prefix: neither trims
// blanks nor reads the text as a number.
TEST(IsEmptyText, OnlyMissingAndZeroLengthTextsAreEmpty) {
  EXPECT_TRUE(isEmptyText(std::nullopt));
  EXPECT_TRUE(isEmptyText(""));
  EXPECT_FALSE(isEmptyText(" "));
  EXPECT_FALSE(isEmptyText("0"));
  EXPECT_FALSE(isEmptyText("\xE3\x80\x80"));  // an ideographic space is a character
}

// The first two cases are the same pair swapped, so exchanged arguments would be noticed. An empty
// prefix matches any text, even an empty one.
TEST(StartsWithText, ComparesBytesInArgumentOrder) {
  struct Case {
    const char* text;
    const char* prefix;
    bool expected;
  };
  const Case cases[] = {
      {"1.23457", "1.2345", true}, {"1.2345", "1.23457", false},
      {"abc", "", true},           {"", "", true},
      {"ab", "abc", false},        {"0.005", "0.005", true},
      {"0.0055", "0.005", true},   {"0.01", "0.015", false},
      {" 1", "1", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(startsWithText(c.text, c.prefix), c.expected) << c.text << " / " << c.prefix;
  }
}

}  // namespace
}  // namespace orvandel
