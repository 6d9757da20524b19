// SPDX-License-Identifier: MIT
#include "cli/sweep.h"

#include <charconv>
#include <cmath>

#include "cli/number_grammar.h"
#include "core/parse_number.h"
#include "core/portable/double_chars.h"

namespace orvandel::cli {

// Turns a --vary argument into a Sweep and computes the values it runs through. parseSweep checks
// the parts in turn and returns at the first that fails, so a Sweep it returns has ends a finite
// distance apart and at least one step. valueText relies on the latter, since it divides by steps.
std::string Sweep::valueText(std::uint32_t k) const {
  // Weighted ends rather than FROM plus k steps: 0.1:0.3:2 gives 0.2, and
  // the last value is TO itself.
  const double n = steps;
  const double j = k;
  double value = (from * (n - j) + to * j) / n;
  // The weighted products can overflow: with 1e308:1.1e308:10 and k = 5, from * 5 is infinite,
  // while this form gives 1.05e308.
  if (!std::isfinite(value)) value = from + (to - from) * j / n;
  if (k == steps) value = to;
  char buffer[64];
  const auto result = shortestChars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::optional<Sweep> parseSweep(std::string_view argument, std::string& error) {
  const auto malformed = [&](std::string why) {
    error = "--vary " + std::string(argument) + "：" + why +
            "（格式为 NAME=FROM:TO:STEPS，例如 Q=100:1500:14）";
    return std::nullopt;
  };
  const std::size_t equals = argument.find('=');
  if (equals == std::string_view::npos || equals == 0) return malformed("缺少输入名或 =");
  Sweep sweep;
  sweep.name = argument.substr(0, equals);
  const std::string_view range = argument.substr(equals + 1);
  const std::size_t colon1 = range.find(':');
  // A missing first colon is carried on as npos, so the test below catches it too.
  const std::size_t colon2 =
      colon1 == std::string_view::npos ? colon1 : range.find(':', colon1 + 1);
  if (colon2 == std::string_view::npos || range.find(':', colon2 + 1) != std::string_view::npos) {
    return malformed("应有 FROM、TO、STEPS 三项");
  }
  const std::string_view from = range.substr(0, colon1);
  const std::string_view to = range.substr(colon1 + 1, colon2 - colon1 - 1);
  const std::string_view steps = range.substr(colon2 + 1);
  if (!isWholeNumber(from) || !isWholeNumber(to)) return malformed("FROM 和 TO 应是数字");
  sweep.from = parseNumber(from);
  sweep.to = parseNumber(to);
  // Both ends can be finite and their distance not, as with -1e308 and 1e308.
  if (!std::isfinite(sweep.from) || !std::isfinite(sweep.to) ||
      !std::isfinite(sweep.to - sweep.from)) {
    return malformed("FROM 和 TO 应是有限的数");
  }
  std::uint32_t count = 0;
  // from_chars stops at the first character that is no digit, so "14x" parses as 14 and is refused
  // only by the comparison of end.
  const auto [end, ec] = std::from_chars(steps.data(), steps.data() + steps.size(), count);
  if (ec != std::errc() || end != steps.data() + steps.size() || count < 1 ||
      count > kMostSweepSteps) {
    return malformed("STEPS 应是 1 到 100000 之间的整数");
  }
  sweep.steps = count;
  return sweep;
}

}  // namespace orvandel::cli
