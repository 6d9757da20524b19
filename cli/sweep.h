// SPDX-License-Identifier: MIT
// --vary NAME=FROM:TO:STEPS: one input over STEPS equal intervals.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvandel::cli {

struct Sweep {
  std::string name;
  double from = 0, to = 0;
  std::uint32_t steps = 1;  // 1 to 100 000, giving steps + 1 values

  // The k-th value (k = 0 … steps) as the shortest text that reads back to it.
  std::string valueText(std::uint32_t k) const;
};

inline constexpr std::uint32_t kMostSweepSteps = 100'000;

// Nothing, with the error, for a malformed argument: FROM and TO must be
// finite numbers, STEPS a whole number from 1 to 100 000.
std::optional<Sweep> parseSweep(std::string_view argument, std::string& error);

}  // namespace orvandel::cli
