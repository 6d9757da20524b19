// SPDX-License-Identifier: MIT
#include "cli/sweep_chart.h"

#include <cmath>

#include "cli/svg_chart.h"
#include "core/format_number.h"

namespace orvandel::cli {

// Collects the results of a sweep row by row and turns them into a ChartSpec for svgChart. add
// stores what each computed method gave, in slots indexed by methodIndex; svg then walks the
// methods that have a computed row and builds their lines and warning bands from those slots. The
// rows are expected in sweep order and evenly spaced, since bands join neighbouring rows and take
// their margin from the first two.
std::string quantityTitle(std::string_view option) {
  for (const MethodDefinition& m : allMethods()) {
    for (const InputDefinition& in : m.inputs) {
      if (in.option != option) continue;
      std::string title = std::string(in.symbol) + " " + std::string(in.name);
      if (!in.unit.empty()) title += "（" + std::string(in.unit) + "）";
      return title;
    }
  }
  return std::string(option);
}

void SweepChart::add(double x, const RowResult& result) {
  Row row;
  row.x = x;
  for (const MethodRun& run : result.runs) {
    // A method skipped here keeps computed at false, and the zeros in its other slots are not
    // results; readers test computed first.
    if (run.outcome.status != CaseStatus::Computed) continue;
    const std::size_t k = methodIndex(*run.method);
    row.computed[k] = true;
    row.adopted[k] = run.outcome.adopted();
    row.warns[k] = !run.outcome.checks.empty();
    if (hasTwoValues(*run.method)) row.window = run.outcome.deltaZ;
  }
  rows_.push_back(row);
}

std::vector<const MethodDefinition*> SweepChart::methods() const {
  std::vector<const MethodDefinition*> out;
  for (const MethodDefinition& m : allMethods()) {
    for (const Row& row : rows_) {
      if (row.computed[methodIndex(m)]) {
        out.push_back(&m);
        break;
      }
    }
  }
  return out;
}

std::string SweepChart::svg() const {
  ChartSpec spec;
  spec.xTitle = quantityTitle(variable_);
  spec.yTitle = "ΔZ 最大壅水高度（m）";
  // A falling sweep has a negative difference, hence fabs. A single row has no spacing and gets no
  // margin.
  const double half = rows_.size() > 1 ? std::fabs(rows_[1].x - rows_[0].x) / 2 : 0;
  for (const MethodDefinition* method : methods()) {
    const MethodDefinition& m = *method;
    const std::size_t k = methodIndex(m);
    ChartSeries line{std::string(m.title), std::string(m.chartColour), false, {}};
    if (hasTwoValues(m)) {
      line.name += plan_->adopt() == Adopt::Root ? "（采用值）" : "（窗口试算值，采用值）";
    }
    for (const Row& row : rows_) {
      // NAN breaks the line at this row in svgChart, where a zero would draw a false dip.
      line.points.emplace_back(row.x, row.computed[k] ? row.adopted[k] : NAN);
    }
    spec.series.push_back(std::move(line));
    // Only when the root is adopted does the window value need a line of its own; otherwise the
    // line above is already labelled as showing it.
    if (hasTwoValues(m) && plan_->adopt() == Adopt::Root) {
      ChartSeries window{
          std::string(m.title) + "（窗口试算值）", std::string(m.chartColour), true, {}};
      for (const Row& row : rows_) {
        window.points.emplace_back(row.x, row.computed[k] ? row.window : NAN);
      }
      spec.series.push_back(std::move(window));
    }
    // Each run of rows in which a check warns, widened by half a step.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      if (!(rows_[i].computed[k] && rows_[i].warns[k])) continue;
      std::size_t j = i;
      while (j + 1 < rows_.size() && rows_[j + 1].computed[k] && rows_[j + 1].warns[k]) ++j;
      // In a falling sweep row i has the larger x. With rows 100 apart, warnings at 300 and 400
      // shade 250 to 450.
      const double a = std::min(rows_[i].x, rows_[j].x) - half;
      const double b = std::max(rows_[i].x, rows_[j].x) + half;
      spec.bands.push_back({a, b, std::string(m.chartColour)});
      // Continues after this run, so that its rows do not open further bands.
      i = j;
    }
  }
  if (design_) {
    spec.markX = design_;
    spec.markLabel = "设计值 " + formatDouble(*design_);
  }
  return svgChart(spec);
}

}  // namespace orvandel::cli
