// SPDX-License-Identifier: MIT
// The root of the practical-hydraulics equation
//   ΔZ = c2·(r1² − (h/(h+ΔZ))²),  c2 = α·V²/19.62,  r1 = B/(ξ·∑b),
// beside the window's guess loop, which for ordinary inputs shows the
// right-hand side evaluated once at ΔZ = 0.005.
#pragma once

#include <optional>

#include "core/ieee_arithmetic.h"

namespace orvandel {

// The root from the window's singles in double arithmetic, by bisection
// until the ends are adjacent doubles: 0 when f(0) = 0; the root above 0
// when f(0) > 0; the root between 0 and f's peak when f(0) < 0 and the peak
// reaches 0 (negative when the peak lies below 0); nothing otherwise, and
// when h ≤ 0 or c2 or r1 is not finite. The root near −h is never given.
std::optional<double> hydraulicsRoot(single alpha, single xi, single B, single V, single h,
                                     single sumB);

namespace detail {
// The same root with f computed at every midpoint of the halving, where
// hydraulicsRoot skips those whose sign is certain: the two agree.
std::optional<double> hydraulicsRootAtEveryStep(single alpha, single xi, single B, single V,
                                                single h, single sumB);
}  // namespace detail

}  // namespace orvandel
