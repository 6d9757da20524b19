// SPDX-License-Identifier: MIT
// Names and units the calculators' command-line definitions share.
#pragma once

#include <string_view>

namespace orvandel::units {

inline constexpr std::string_view kRise = "最大壅水高度";
inline constexpr std::string_view kMetre = "m";
inline constexpr std::string_view kVelocity = "m/s";
inline constexpr std::string_view kArea = "m²";
inline constexpr std::string_view kFlow = "m³/s";

}  // namespace orvandel::units

namespace orvandel {

// The columns the command line adds for a calculator with a converged root.
inline constexpr std::string_view kPassesColumn = "passes";
inline constexpr std::string_view kRootColumn = "dZ_root";
inline constexpr std::string_view kAdoptedColumn = "dZ_adopted";
inline constexpr std::string_view kAdoptedKindColumn = "adopted";

}  // namespace orvandel
