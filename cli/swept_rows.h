// SPDX-License-Identifier: MIT
// The rows of one line of fields, with or without --vary.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/sweep.h"

namespace orvandel::cli {

// The rows of one line of fields: itself, or one per value of the sweep.
template <typename Each>
bool forEachSweptRow(std::vector<std::string>& fields, int sweepColumn,
                     const std::optional<Sweep>& sweep, Each each) {
  if (!sweep) return each(fields);
  for (std::uint32_t k = 0; k <= sweep->steps; ++k) {
    fields[sweepColumn] = sweep->valueText(k);
    if (!each(fields)) return false;
  }
  return true;
}

}  // namespace orvandel::cli
