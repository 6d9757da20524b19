// SPDX-License-Identifier: MIT
// The date a report carries: the local calendar date of now, or of
// SOURCE_DATE_EPOCH (seconds since 1970 UTC) when it is set to a whole
// number, so that a report can be made again byte for byte.
#pragma once

#include <cstdint>
#include <string>

namespace orvandel::cli {

// "2025-12-21" in the local time zone.
std::string localDate(std::int64_t secondsSinceEpoch);

// localDate of SOURCE_DATE_EPOCH when set, otherwise of now.
std::string reportDate();

}  // namespace orvandel::cli
