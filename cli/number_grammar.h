// SPDX-License-Identifier: MIT
// Whether a value given on the command line or in a file is wholly a
// number. The boxes read any text; the command line refuses what a box
// would read only in part ("1,5", "1e", "inf"), so that a typing error in a
// file does not pass as a smaller number.
#pragma once

#include <string_view>

namespace orvandel::cli {

// True when the text, after the full-width fold and without the blanks that
// parsing skips (tab to carriage return, space) at both ends, is one number
// "[sign] mantissa [exponent]" with e, E, d or D as exponent letters.
bool isWholeNumber(std::string_view text);

}  // namespace orvandel::cli
