// SPDX-License-Identifier: MIT
#include "cli/sweep_chart.h"

#include <cmath>

#include "cli/svg_chart.h"
#include "core/format_number.h"

namespace orvandel::cli {

namespace {

constexpr std::string_view kColours[] = {"#1f5fbf", "#c0392b", "#1e8449", "#7d3c98"};

std::size_t slot(MethodId id) { return static_cast<std::size_t>(id); }

}  // namespace

std::string_view methodColour(MethodId id) { return kColours[slot(id)]; }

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
    if (run.outcome.status != CaseStatus::Computed) continue;
    const std::size_t k = slot(run.method->id);
    row.computed[k] = true;
    row.adopted[k] = run.outcome.adopted();
    row.warns[k] = !run.outcome.checks.empty();
    if (run.method->id == MethodId::Hydraulics) row.window = run.outcome.deltaZ;
  }
  rows_.push_back(row);
}

std::vector<MethodId> SweepChart::methods() const {
  std::vector<MethodId> out;
  for (const MethodDefinition& m : allMethods()) {
    for (const Row& row : rows_) {
      if (row.computed[slot(m.id)]) {
        out.push_back(m.id);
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
  const double half = rows_.size() > 1 ? std::fabs(rows_[1].x - rows_[0].x) / 2 : 0;
  for (const MethodId id : methods()) {
    const MethodDefinition& m = method(id);
    const std::size_t k = slot(id);
    ChartSeries line{std::string(m.title), std::string(methodColour(id)), false, {}};
    if (id == MethodId::Hydraulics) {
      line.name += plan_->adopt() == Adopt::Root ? "（采用值）" : "（窗口试算值，采用值）";
    }
    for (const Row& row : rows_) {
      line.points.emplace_back(row.x, row.computed[k] ? row.adopted[k] : NAN);
    }
    spec.series.push_back(std::move(line));
    if (id == MethodId::Hydraulics && plan_->adopt() == Adopt::Root) {
      ChartSeries window{
          std::string(m.title) + "（窗口试算值）", std::string(methodColour(id)), true, {}};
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
      const double a = std::min(rows_[i].x, rows_[j].x) - half;
      const double b = std::max(rows_[i].x, rows_[j].x) + half;
      spec.bands.push_back({a, b, std::string(methodColour(id))});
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
