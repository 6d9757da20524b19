// SPDX-License-Identifier: MIT
// The lines every bench program prints for bench/make_table.py: one
// "figure" line naming a row, its unit, its floor and its budget, then one
// "sample" line per measurement of the program ("ours") or of its floor.
#pragma once

#include <chrono>
#include <cstdio>
#include <string_view>

namespace orvandel::bench {

// `budget`: comma-separated terms, "ratio<=X" (ours / floor), "max<=X"
// (ours, in the unit) or "delta<=X" (ours − floor, in the unit); "-" for none.
inline void printFigure(std::string_view figure, std::string_view unit, std::string_view floor,
                        std::string_view budget) {
  std::printf("figure\t%.*s\t%.*s\t%.*s\t%.*s\n", static_cast<int>(figure.size()), figure.data(),
              static_cast<int>(unit.size()), unit.data(), static_cast<int>(floor.size()),
              floor.data(), static_cast<int>(budget.size()), budget.data());
}

inline void printSample(std::string_view figure, std::string_view side, double value) {
  std::printf("sample\t%.*s\t%.*s\t%.6g\n", static_cast<int>(figure.size()), figure.data(),
              static_cast<int>(side.size()), side.data(), value);
  std::fflush(stdout);
}

using Clock = std::chrono::steady_clock;

inline double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace orvandel::bench
