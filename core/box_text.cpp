// SPDX-License-Identifier: MIT
#include "core/box_text.h"

namespace orvandel {

// Tests texts by length and bytes alone; substr clamps, so a text shorter than the prefix simply
// fails.
bool isEmptyText(std::optional<std::string_view> text) { return !text || text->empty(); }

bool startsWithText(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix && prefix.size() <= text.size();
}

}  // namespace orvandel
