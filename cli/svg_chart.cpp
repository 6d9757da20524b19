// SPDX-License-Identifier: MIT
#include "cli/svg_chart.h"

#include <algorithm>
#include <cmath>

#include "cli/markup_escape.h"
#include "core/format_number.h"

namespace orvandel::cli {

namespace {

// Draws line series as one SVG string of fixed size. svgChart first gathers the ranges of x and y,
// has Range::settle give them a width, and passes them to roundTicks, whose outermost ticks become
// the ends of the axes. Two lambdas then map data to pixels, and the parts are appended from back
// to front: background, bands, grid, frame, titles, mark, series and legend. That order matters,
// since SVG paints later elements over earlier ones.
constexpr double kWidth = 640, kHeight = 410;
constexpr double kLeft = 70, kRight = 20, kTop = 16, kBottom = 110;  // legend below the x axis
constexpr double kPlotWidth = kWidth - kLeft - kRight, kPlotHeight = kHeight - kTop - kBottom;

// Pixel coordinates to two decimals.
std::string px(double v) { return formatDouble(roundToDecimals(v, 2)); }

// A tick's text: the step's decimals and no noise from the multiplication.
std::string tickText(double value, double step) {
  // A step of 0.05 has a logarithm of about -1.3, floored to -2, so two decimals; a step of 50
  // gives none. The 1e-9 keeps a step that came out a hair below 0.1 from being given two
  // decimals.
  const int decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
  const double rounded = roundToDecimals(value, decimals);
  return formatDouble(rounded == 0 ? 0.0 : rounded);
}

// Starts inverted, so the first finite value added sets both ends. settle comes after the last
// add.
struct Range {
  double lo = INFINITY, hi = -INFINITY;
  void add(double v) {
    if (!std::isfinite(v)) return;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  void settle() {
    // Holds only while nothing was added; the axis then runs from 0 to 1.
    if (!(lo <= hi)) lo = 0, hi = 1;
    if (lo == hi) {
      // A single value gets a range around it, 5 becoming 4.5 to 5.5 and 0 becoming -1 to 1. With
      // no width, roundTicks would take the logarithm of zero and the pixel mapping would divide
      // by it.
      const double pad = lo == 0 ? 1 : std::fabs(lo) * 0.1;
      lo -= pad;
      hi += pad;
    }
  }
};

double stepOf(const std::vector<double>& ticks) {
  return ticks.size() > 1 ? ticks[1] - ticks[0] : 1;
}

}  // namespace

// Needs hi > lo. For 100 to 1500 and a target of 8 the raw step is 175 and the magnitude 100; 200
// is the first candidate not below 175, and the ticks run from 0 to 1600.
std::vector<double> roundTicks(double lo, double hi, int target) {
  const double raw = (hi - lo) / std::max(1, target);
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  double step = magnitude;
  for (const double m : {1.0, 2.0, 5.0, 10.0}) {
    step = m * magnitude;
    if (step >= raw) break;
  }
  std::vector<double> ticks;
  // Ticks are whole multiples of the step, so rounding errors do not add up along the axis. The
  // 1e-9 absorbs noise in the quotient: 0.3 / 0.1 comes out just below 3 and would otherwise add a
  // tick at 0.2.
  const double first = std::floor(lo / step + 1e-9);
  const double last = std::ceil(hi / step - 1e-9);
  for (double k = first; k <= last; ++k) ticks.push_back(k * step);
  return ticks;
}

std::string svgChart(const ChartSpec& spec) {
  Range xs, ys;
  for (const ChartSeries& s : spec.series) {
    for (const auto& [x, y] : s.points) {
      // A point that will not be drawn does not widen the x axis either.
      if (!std::isfinite(y)) continue;
      xs.add(x);
      ys.add(y);
    }
  }
  // The mark counts towards the x range, so it stays inside the frame even when it lies beyond the
  // points.
  if (spec.markX) xs.add(*spec.markX);
  xs.settle();
  ys.settle();
  const std::vector<double> xTicks = roundTicks(xs.lo, xs.hi, 8);
  const std::vector<double> yTicks = roundTicks(ys.lo, ys.hi, 6);
  const double x0 = xTicks.front(), x1 = xTicks.back();
  const double y0 = yTicks.front(), y1 = yTicks.back();
  const auto X = [&](double x) { return kLeft + (x - x0) / (x1 - x0) * kPlotWidth; };
  // Pixel y grows downwards, hence y1 - y: the top tick lands at 16 and the bottom one at 300.
  const auto Y = [&](double y) { return kTop + (y1 - y) / (y1 - y0) * kPlotHeight; };

  std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"chart\" viewBox=\"0 0 " +
                    px(kWidth) + " " + px(kHeight) + "\" width=\"" + px(kWidth) + "\" height=\"" +
                    px(kHeight) +
                    "\" font-family=\"Noto Sans CJK SC, Noto Serif CJK SC, sans-serif\" "
                    "font-size=\"12\">\n";
  out += "<rect x=\"0\" y=\"0\" width=\"" + px(kWidth) + "\" height=\"" + px(kHeight) +
         "\" fill=\"#fff\"/>\n";
  for (const ChartBand& band : spec.bands) {
    // Bands do not count towards the ranges, so they are cut off at the ends of the axis here.
    const double a = X(std::max(band.from, x0)), b = X(std::min(band.to, x1));
    // At least one pixel wide, so that a band whose ends coincide still shows.
    out += "<rect class=\"band\" x=\"" + px(a) + "\" y=\"" + px(kTop) + "\" width=\"" +
           px(std::max(b - a, 1.0)) + "\" height=\"" + px(kPlotHeight) + "\" fill=\"" +
           band.colour + "\" fill-opacity=\"0.15\"/>\n";
  }
  // Grid and ticks.
  for (const double t : xTicks) {
    out += "<line x1=\"" + px(X(t)) + "\" y1=\"" + px(kTop) + "\" x2=\"" + px(X(t)) + "\" y2=\"" +
           px(kTop + kPlotHeight) + "\" stroke=\"#ddd\" stroke-width=\"0.6\"/>\n";
    out += "<text class=\"xtick\" x=\"" + px(X(t)) + "\" y=\"" + px(kTop + kPlotHeight + 16) +
           "\" text-anchor=\"middle\">" + tickText(t, stepOf(xTicks)) + "</text>\n";
  }
  for (const double t : yTicks) {
    out += "<line x1=\"" + px(kLeft) + "\" y1=\"" + px(Y(t)) + "\" x2=\"" + px(kLeft + kPlotWidth) +
           "\" y2=\"" + px(Y(t)) + "\" stroke=\"#ddd\" stroke-width=\"0.6\"/>\n";
    out += "<text class=\"ytick\" x=\"" + px(kLeft - 6) + "\" y=\"" + px(Y(t) + 4) +
           "\" text-anchor=\"end\">" + tickText(t, stepOf(yTicks)) + "</text>\n";
  }
  out += "<rect x=\"" + px(kLeft) + "\" y=\"" + px(kTop) + "\" width=\"" + px(kPlotWidth) +
         "\" height=\"" + px(kPlotHeight) +
         "\" fill=\"none\" stroke=\"#000\" stroke-width=\"1\"/>\n";
  out += "<text class=\"xtitle\" x=\"" + px(kLeft + kPlotWidth / 2) + "\" y=\"" +
         px(kTop + kPlotHeight + 36) + "\" text-anchor=\"middle\">" + htmlEscaped(spec.xTitle) +
         "</text>\n";
  // The text sits at the origin and is moved by the transform, so it turns about its own middle
  // and not about the corner of the chart.
  out += "<text class=\"ytitle\" x=\"0\" y=\"0\" text-anchor=\"middle\" transform=\"translate(" +
         px(16) + " " + px(kTop + kPlotHeight / 2) + ") rotate(-90)\">" + htmlEscaped(spec.yTitle) +
         "</text>\n";
  if (spec.markX) {
    const double mx = X(*spec.markX);
    out += "<line class=\"mark\" x1=\"" + px(mx) + "\" y1=\"" + px(kTop) + "\" x2=\"" + px(mx) +
           "\" y2=\"" + px(kTop + kPlotHeight) +
           "\" stroke=\"#000\" stroke-width=\"1\" stroke-dasharray=\"2 3\"/>\n";
    out += "<text class=\"mark-label\" x=\"" + px(mx + 4) + "\" y=\"" + px(kTop + 12) + "\">" +
           htmlEscaped(spec.markLabel) + "</text>\n";
  }
  // The lines, each broken where a value is not finite.
  for (const ChartSeries& s : spec.series) {
    std::string points;
    // Writes the points gathered so far as one polyline and starts afresh. With none gathered it
    // writes nothing, so gaps in a row or at either end leave no empty element.
    const auto flush = [&] {
      if (points.empty()) return;
      out += "<polyline class=\"series\" data-series=\"" + htmlEscaped(s.name) + "\" points=\"" +
             points + "\" fill=\"none\" stroke=\"" + s.colour + "\" stroke-width=\"1.8\"" +
             (s.dashed ? " stroke-dasharray=\"6 4\"" : "") + "/>\n";
      points.clear();
    };
    for (const auto& [x, y] : s.points) {
      if (!std::isfinite(y)) {
        flush();
        continue;
      }
      if (!points.empty()) points += ' ';
      points += px(X(x)) + "," + px(Y(y));
    }
    // The last stretch has no gap after it to write it out.
    flush();
  }
  // The legend, two entries a row under the x axis title.
  for (std::size_t k = 0; k < spec.series.size(); ++k) {
    const ChartSeries& s = spec.series[k];
    // Even entries go left, odd ones half the plot width to the right: k = 3 lands at x 345, y
    // 376. The space below the plot holds three such rows, at 358, 376 and 394.
    const double lx = kLeft + static_cast<double>(k % 2) * kPlotWidth / 2;
    const double ly = kTop + kPlotHeight + 58 + static_cast<double>(k / 2) * 18;
    out += "<line x1=\"" + px(lx) + "\" y1=\"" + px(ly - 4) + "\" x2=\"" + px(lx + 28) +
           "\" y2=\"" + px(ly - 4) + "\" stroke=\"" + s.colour + "\" stroke-width=\"1.8\"" +
           (s.dashed ? " stroke-dasharray=\"6 4\"" : "") + "/>\n";
    out += "<text class=\"legend\" x=\"" + px(lx + 34) + "\" y=\"" + px(ly) + "\">" +
           htmlEscaped(s.name) + "</text>\n";
  }
  out += "</svg>\n";
  return out;
}

}  // namespace orvandel::cli
