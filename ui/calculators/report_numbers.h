// SPDX-License-Identifier: MIT
// Numbers as the command line's reports write them: in the statements of a
// formula's range of use and in the substituted formulas of a step report.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/formulas/formula_steps.h"

namespace orvandel {

// With at least `places` decimals, as the ranges are usually written ("0.80～1.0").
std::string withPlaces(double x, std::size_t places);

// "0.05、0.07、0.1、0.15": the values η takes in the table.
std::string etaTableText();

// A single as the window's six-digit text shows it.
std::string shownSingle(double value);

// A stored value with ten significant digits.
std::string tenDigits(double value);

// The value of the last step of this symbol; NaN when there is none.
double stepValue(const FormulaSteps& steps, std::string_view symbol);

// 2g as every formula divides by it.
std::string twoGText();

}  // namespace orvandel
