// SPDX-License-Identifier: MIT
#pragma once

#include "core/ieee_arithmetic.h"

namespace orvandel::detail {

// Narrows a formula result to the single it is stored in. The inputs of the
// formulas are never NaN, so any NaN here comes from an invalid operation
// and is the default NaN on every processor.
inline single storeSingle(double x) { return toSingle(canonicalNaN(x)); }

// The double nearest 19.62, which stands for 2g in every formula.
inline constexpr double kTwoG = 19.62;

}  // namespace orvandel::detail
