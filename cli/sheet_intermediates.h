// SPDX-License-Identifier: MIT
// The intermediate values of each formula for the calculation sheet, each
// the double (or single) the formula stores, step by step in its order.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "cli/methods.h"
#include "core/ieee_arithmetic.h"

namespace orvandel::cli {

struct Intermediate {
  std::string_view symbol;
  std::string_view meaning;
  double value;
};

// From the inputs as the singles the window holds, in the method's input
// order. For the practical-hydraulics formula, the steps of the guess
// loop's last pass.
std::vector<Intermediate> intermediates(MethodId method, std::span<const single> inputs);

}  // namespace orvandel::cli
