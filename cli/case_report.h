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

// {"method", "inputs", "outputs", "checks", "message"}. The inputs are the
// texts as given, with the defaults a method took; each output is the
// program's own text as a JSON number, or null with the text beside it
// ("dZ_text": "-1.#IND") where the text is no number. Under all, "outputs"
// holds an object per method, the checks name their method, and the object
// adds dZ_min, dZ_max and dZ_spread.
std::string jsonReport(const RowPlan& plan, std::span<const std::string> fields,
                       const RowResult& result);

std::string jsonString(std::string_view text);

// True for a text that is a number by the JSON grammar.
bool isJsonNumber(std::string_view text);

}  // namespace orvandel::cli
