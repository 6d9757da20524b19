// SPDX-License-Identifier: MIT
// Warnings on inputs outside the range where a formula is meant to be used.
// They never stop a calculation.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/methods.h"
#include "core/ieee_arithmetic.h"

namespace orvandel::cli {

struct RangeCheck {
  std::string_view code;  // "xi-range"
  std::string_view text;  // the warning in Chinese
};

// Every check, in the order they are reported.
std::span<const RangeCheck> allRangeChecks();

// The range of use of a formula as the program defines it, from the same
// thresholds as its checks: "ξ 0.80～1.0，α 1.0～1.5，…".
std::string rangeGuidance(const MethodDefinition& method);

// The practical-hydraulics equation has no converged root: the window's
// value is adopted.
const RangeCheck& noRootWarning();

// The checks a method can report, in the same order.
std::vector<RangeCheck> rangeChecksOf(const MethodDefinition& method);

// The checks that warn for these inputs (the parsed doubles, in the method's
// input order) and the single ΔZ of the calculation: the method's own rules,
// then those of every method. A rule is skipped when one of its values is
// not finite.
std::vector<const RangeCheck*> rangeWarnings(const MethodDefinition& method,
                                             std::span<const double> inputs, single deltaZ);
// The same into `out`, emptied first.
void rangeWarnings(const MethodDefinition& method, std::span<const double> inputs, single deltaZ,
                   std::vector<const RangeCheck*>& out);

}  // namespace orvandel::cli
