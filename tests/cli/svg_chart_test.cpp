// SPDX-License-Identifier: MIT
// The chart read back from its SVG: each line's points lie where the
// numbers put them on the axes that its tick labels state.
#include "cli/svg_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>

#include "cli/sweep_chart.h"
#include "core/parse_number.h"
#include "tests/cli/cli_run.h"

namespace orvandel::cli {
namespace {

struct Tick {
  double pixel, value;
};

// The ticks of one axis: `x="…"` or `y="…"` and the label's value.
std::vector<Tick> ticks(const std::string& svg, const std::string& kind) {
  const std::regex pattern("<text class=\"" + kind +
                           "\" x=\"([-0-9.]+)\" y=\"([-0-9.]+)\"[^>]*>([-0-9.e+]+)</text>");
  std::vector<Tick> out;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), pattern);
       it != std::sregex_iterator(); ++it) {
    const double pixel = parseNumber((*it)[kind == "xtick" ? 1 : 2].str());
    // A y label stands 4 px below its line.
    out.push_back({kind == "xtick" ? pixel : pixel - 4, parseNumber((*it)[3].str())});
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
  const std::regex pattern(
      "<polyline class=\"series\" data-series=\"([^\"]*)\" points=\"([^\"]*)\"");
  std::vector<Line> out;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), pattern);
       it != std::sregex_iterator(); ++it) {
    Line line{(*it)[1].str(), {}};
    const std::string points = (*it)[2].str();
    const std::regex pair("([-0-9.]+),([-0-9.]+)");
    for (auto p = std::sregex_iterator(points.begin(), points.end(), pair);
         p != std::sregex_iterator(); ++p) {
      line.points.emplace_back(parseNumber((*p)[1].str()), parseNumber((*p)[2].str()));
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
