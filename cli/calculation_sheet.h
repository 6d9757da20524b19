// SPDX-License-Identifier: MIT
// The calculation sheet: one self-contained HTML page for the design record.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/byte_streams.h"

namespace orvandel::cli {

int runSheet(const std::string& method, const std::vector<std::pair<std::string, std::string>>& values,
             const std::optional<std::string>& output, Console& console);

}  // namespace orvandel::cli
