// SPDX-License-Identifier: MIT
// One row's results as the console shows them: text with the Chinese names
// and units, or one JSON object. The names are the CSV columns.
#pragma once

#include <span>
#include <string>

#include "cli/row_plan.h"

namespace orvandel::cli {

// The inputs as the boxes held them, the outputs with names and units, the
// checks and any message; one block per method that ran.
std::string textReport(const RowPlan& plan, std::span<const std::string> fields,
                       const RowResult& result);

// {"method", "inputs", "outputs", "checks", "message"}; under --method all
// the outputs and checks carry the method's prefix, and the object adds
// dZ_min, dZ_max and dZ_spread.
std::string jsonReport(const RowPlan& plan, std::span<const std::string> fields,
                       const RowResult& result);

std::string jsonString(std::string_view text);

}  // namespace orvandel::cli
