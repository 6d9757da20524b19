// SPDX-License-Identifier: MIT
// The chart read back from its SVG: each line's points lie where the
// numbers put them on the axes that its tick labels state.
#include "cli/svg_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/sweep_chart.h"
#include "core/parse_number.h"
#include "tests/cli/cli_run.h"

namespace orvandel::cli {
namespace {

struct Tick {
  double pixel, value;
};

// The text between `open` and the next `close`, from `pos` on; `pos` moves
// past it. Empty when there is none.
std::string between(const std::string& text, std::size_t& pos, std::string_view open,
                    std::string_view close) {
  const std::size_t start = text.find(open, pos);
  if (start == std::string::npos) return pos = std::string::npos, std::string();
  const std::size_t from = start + open.size();
  const std::size_t to = text.find(close, from);
  pos = to;
  return text.substr(from, to - from);
}

// The ticks of one axis: the label's x (or y, 4 px below its line) and value.
std::vector<Tick> ticks(const std::string& svg, const std::string& kind) {
  std::vector<Tick> out;
  std::size_t pos = 0;
  const std::string open = "<text class=\"" + kind + "\" x=\"";
  while (true) {
    const std::string x = between(svg, pos, open, "\"");
    if (pos == std::string::npos) break;
    const std::string y = between(svg, pos, "y=\"", "\"");
    const std::string value = between(svg, pos, ">", "</text>");
    out.push_back({kind == "xtick" ? parseNumber(x) : parseNumber(y) - 4, parseNumber(value)});
  }
  return out;
}

// The value at a pixel, from the first and last tick.
double valueAt(const std::vector<Tick>& axis, double pixel) {
  const Tick& a = axis.front();
  const Tick& b = axis.back();
  return a.value + (pixel - a.pixel) * (b.value - a.value) / (b.pixel - a.pixel);
}

struct Line {
  std::string name;
  std::vector<std::pair<double, double>> points;
};

std::vector<Line> lines(const std::string& svg) {
  std::vector<Line> out;
  std::size_t pos = 0;
  while (true) {
    const std::string name = between(svg, pos, "<polyline class=\"series\" data-series=\"", "\"");
    if (pos == std::string::npos) break;
    std::istringstream points(between(svg, pos, "points=\"", "\""));
    Line line{name, {}};
    std::string pair;
    while (points >> pair) {
      const std::size_t comma = pair.find(',');
      line.points.emplace_back(parseNumber(pair.substr(0, comma)),
                               parseNumber(pair.substr(comma + 1)));
    }
    out.push_back(std::move(line));
  }
  return out;
}

TEST(SvgChart, PointsLieWhereTheNumbersSayOnTheAxesTheTicksState) {
  ChartSpec spec{
      "A0m 天然状态下无桥过水面积（m²）", "ΔZ 最大壅水高度（m）", {}, {}, 450.0, "设计值 450"};
  spec.series.push_back(
      {"甲", "#1f5fbf", false, {{300, 0.5}, {350, 1.25}, {400, NAN}, {450, 1.9}, {600, 1.2}}});
  spec.series.push_back({"乙", "#c0392b", true, {{300, -0.4}, {600, 0.7}}});
  const std::string svg = svgChart(spec);
  EXPECT_EQ(svg.find("<script"), std::string::npos);
  const auto xs = ticks(svg, "xtick"), ys = ticks(svg, "ytick");
  ASSERT_GE(xs.size(), 3u);
  ASSERT_GE(ys.size(), 3u);
  // Round ticks that cover the data.
  EXPECT_LE(xs.front().value, 300);
  EXPECT_GE(xs.back().value, 600);
  EXPECT_LE(ys.front().value, -0.4);
  EXPECT_GE(ys.back().value, 1.9);
  for (const Tick& t : ys) {
    EXPECT_NEAR(t.value * 10, std::round(t.value * 10), 1e-9) << t.value;
  }
  const auto drawn = lines(svg);
  // The NaN breaks the first line in two; the second is one line, dashed.
  ASSERT_EQ(drawn.size(), 3u);
  const std::vector<std::pair<double, double>> expected[] = {
      {{300, 0.5}, {350, 1.25}}, {{450, 1.9}, {600, 1.2}}, {{300, -0.4}, {600, 0.7}}};
  for (std::size_t k = 0; k < drawn.size(); ++k) {
    ASSERT_EQ(drawn[k].points.size(), expected[k].size()) << k;
    for (std::size_t j = 0; j < expected[k].size(); ++j) {
      EXPECT_NEAR(valueAt(xs, drawn[k].points[j].first), expected[k][j].first, 0.05);
      EXPECT_NEAR(valueAt(ys, drawn[k].points[j].second), expected[k][j].second, 0.001);
    }
  }
  EXPECT_NE(svg.find("stroke-dasharray=\"6 4\""), std::string::npos);
  for (const char* text :
       {"A0m 天然状态下无桥过水面积（m²）", "ΔZ 最大壅水高度（m）", ">甲<", ">乙<", "设计值 450"}) {
    EXPECT_NE(svg.find(text), std::string::npos) << text;
  }
}

TEST(SvgChart, RoundTicksAreOneTwoOrFiveTimesAPowerOfTen) {
  const auto t = roundTicks(305, 600, 8);
  EXPECT_EQ(t.front(), 300);
  EXPECT_EQ(t.back(), 600);
  EXPECT_EQ(t[1] - t[0], 50);
  const auto small = roundTicks(-0.464, 1.536, 6);
  EXPECT_DOUBLE_EQ(small[1] - small[0], 0.5);
  EXPECT_DOUBLE_EQ(small.front(), -0.5);
}

// A sweep's chart from the command line: li-fujun's adopted values at each
// A0m, read back from the file --chart writes.
TEST(SvgChart, ASweepsChartHoldsTheSweepsNumbers) {
  const auto folder = std::filesystem::temp_directory_path() / "orvandel-svg-chart-test";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string path = testing::utf8Path(folder / "sweep.svg");
  const auto run = testing::runCli({"li-fujun", "--Q", "1500", "--Aj", "300", "--vary",
                                    "A0m=400:600:2", "--format", "csv", "--chart", path});
  ASSERT_EQ(run.status, 0) << run.err;
  std::string svg;
  {
    std::ifstream in(testing::pathFromUtf8(path), std::ios::binary);
    svg.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::filesystem::remove_all(folder);
  const auto drawn = lines(svg);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].name, "李付军公式法");
  const auto xs = ticks(svg, "xtick"), ys = ticks(svg, "ytick");
  // 1.356, 1.534 and 1.507 as the CSV rows give them.
  const double dz[] = {1.356, 1.534, 1.507};
  ASSERT_EQ(drawn[0].points.size(), 3u);
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_NEAR(valueAt(xs, drawn[0].points[k].first), 400 + 100.0 * static_cast<double>(k), 0.5);
    EXPECT_NEAR(valueAt(ys, drawn[0].points[k].second), dz[k], 0.002);
  }
  EXPECT_NE(run.out.find(",1.356,"), std::string::npos);
}

}  // namespace
}  // namespace orvandel::cli
