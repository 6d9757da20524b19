// SPDX-License-Identifier: MIT
// A line chart as a self-contained SVG: axes with round tick values, axis
// titles, a legend, shaded ranges and a marked point; no script. Drawn from
// the numbers alone, for a calculation sheet or a report of one's own.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvandel::cli {

struct ChartSeries {
  std::string name;    // in the legend
  std::string colour;  // "#1f77b4"
  bool dashed = false;
  std::vector<std::pair<double, double>> points;  // (x, y); a y that is not finite breaks the line
};

// A range of x shaded in a colour, behind the lines.
struct ChartBand {
  double from, to;
  std::string colour;
};

struct ChartSpec {
  std::string xTitle, yTitle;  // with units: "A0m 天然状态下无桥过水面积（m²）"
  std::vector<ChartSeries> series;
  std::vector<ChartBand> bands;
  std::optional<double> markX;  // a vertical line at the design point
  std::string markLabel;
};

// Tick values at 1, 2 or 5 times a power of ten covering [lo, hi], about
// `target` of them; the first at or below lo, the last at or above hi.
std::vector<double> roundTicks(double lo, double hi, int target);

std::string svgChart(const ChartSpec& spec);

}  // namespace orvandel::cli
