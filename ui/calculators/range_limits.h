// SPDX-License-Identifier: MIT
// The range checks of the calculators: the kinds, in the order they are
// reported, and their thresholds, each once. The calculators' rules, the
// warnings' texts and the sheet's statement of the range of use are all
// made from these.
#pragma once

#include "core/formulas/stored_single.h"

namespace orvandel {

enum class RangeCheckId {
  FlowNotPositive,
  WidthNotPositive,
  AreaNotPositive,
  VelocityNotPositive,
  DepthNotPositive,
  XiRange,
  AlphaRange,
  SumBNotBelowB,
  Froude,
  EtaTable,
  D50Range,
  RatioLowCao,
  RatioLowLi,
  RatioHigh,
  // Of every calculator, after its own rules.
  NegativeDz,
  DzNotFinite,
  // Of a calculator with a converged root, when it has none.
  NoRoot,
  Count
};

namespace range_limits {

inline constexpr double kXiLow = 0.80, kXiHigh = 1.0;                             // ξ
inline constexpr double kAlphaLow = 1.0, kAlphaHigh = 1.5;                        // α
inline constexpr double kFroudeLimit = 0.8;                                       // V/√(g·h)
inline constexpr double kD50Low = 0.05, kD50High = 800;                           // mm
inline constexpr double kRatioLowCao = 1.02, kRatioLowLi = 1.06, kRatioHigh = 2;  // A0m/Aj
inline constexpr double kEtaTable[] = {0.05, 0.07, 0.1, 0.15};
inline constexpr double kG = detail::kTwoG / 2;

}  // namespace range_limits

}  // namespace orvandel
