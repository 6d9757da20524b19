// SPDX-License-Identifier: MIT
#include "cli/number_grammar.h"

#include <gtest/gtest.h>

namespace orvandel::cli {
namespace {

// Puts a table of texts through isWholeNumber, one test per row, and compares the answer with the
// one the row states. The entire text must be one number, so a valid beginning such as the 1.5 of
// 1.5m is not enough.
struct Case {
  const char* name;
  const char* text;
  bool number;
};

class WholeNumber : public ::testing::TestWithParam<Case> {};

TEST_P(WholeNumber, AcceptsOnlyWholeNumbers) {
  EXPECT_EQ(isWholeNumber(GetParam().text), GetParam().number) << "\"" << GetParam().text << "\"";
}

// The grammar judges form, not size: 1e400 is a number although no double holds it, while inf, nan
// and 1.#INF are not. Full-width digits and an ideographic space count like their ASCII forms, and
// D serves as an exponent letter.
INSTANTIATE_TEST_SUITE_P(
    Texts, WholeNumber,
    ::testing::Values(
        Case{"integer", "1500", true}, Case{"decimal", "0.85", true},
        Case{"leading_point", ".5", true}, Case{"trailing_point", "5.", true},
        Case{"signs", "-2", true}, Case{"plus", "+2", true}, Case{"exponent", "1e3", true},
        Case{"exponent_d", "1D-3", true}, Case{"overflow_is_a_number", "1e400", true},
        Case{"blanks_around", " \t1.5\r ", true},
        Case{"ideographic_space",
             "\xE3\x80\x80"
             "2",
             true},
        Case{"full_width", "\xEF\xBC\x91\xEF\xBC\x8E\xEF\xBC\x95", true},  // １．５
        Case{"bare_exponent", "1e", false}, Case{"exponent_sign_only", "1e+", false},
        Case{"comma", "1,5", false}, Case{"inf", "inf", false}, Case{"nan", "nan", false},
        Case{"hex", "0x10", false}, Case{"blanks_only", "   ", false}, Case{"empty", "", false},
        Case{"lone_sign", "-", false}, Case{"lone_point", ".", false},
        Case{"two_numbers", "7 8", false}, Case{"unit", "1.5m", false},
        Case{"second_sign", "1+5", false}, Case{"sign_blank", "- 1", false},
        Case{"chinese_after", "2水", false}, Case{"window_infinity", "1.#INF", false}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace orvandel::cli
