// SPDX-License-Identifier: MIT
// Text put into HTML or SVG: the four characters that markup reads as its
// own written as entities, everything else as it is.
#pragma once

#include <string>
#include <string_view>

namespace orvandel::cli {

std::string htmlEscaped(std::string_view text);

}  // namespace orvandel::cli
