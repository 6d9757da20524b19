// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>

#include "core/ieee_arithmetic.h"
#include "core/portable/bit_cast.h"

namespace orvandel::detail {

// Narrows a formula result to the single it is stored in. The inputs of the
// formulas are never NaN, so any NaN here comes from an invalid operation
// and is the default NaN on every processor: toSingle(canonicalNaN(x)),
// written inline, as a formula stores several.
inline single storeSingle(double x) {
  if (std::isnan(x)) return bitCast<single>(kDefaultSingleNaNBits);
  return static_cast<single>(x);
}

// The double nearest 19.62, which stands for 2g in every formula.
inline constexpr double kTwoG = 19.62;

}  // namespace orvandel::detail
