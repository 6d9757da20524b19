// SPDX-License-Identifier: MIT
// Tests on box texts. A box text is UTF-8; a missing text counts as empty.
#pragma once

#include <optional>
#include <string_view>

namespace orvandel {

// True for a missing text and for the text of length 0; blanks and "0" are
// filled.
bool isEmptyText(std::optional<std::string_view> text);

// Byte comparison: true when `text` begins with `prefix`. Nothing is trimmed.
bool startsWithText(std::string_view text, std::string_view prefix);

}  // namespace orvandel
