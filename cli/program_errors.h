// SPDX-License-Identifier: MIT
// How orvandel-cli reports an error on standard error: after its name, and
// for a usage error with the hint to --help.
#pragma once

#include <string_view>

#include "cli/byte_streams.h"

namespace orvandel::cli {

// "orvandel-cli: TEXT", flushed.
void reportError(Console& console, std::string_view text);

// reportError with the hint to --help; gives kFailed.
int usageError(Console& console, std::string_view text);

}  // namespace orvandel::cli
