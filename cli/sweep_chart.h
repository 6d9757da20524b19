// SPDX-License-Identifier: MIT
// ΔZ against the varied input of a sweep: one line per method (its adopted
// value; the practical formula's window value dashed), the ranges where a
// check of a method warns shaded in its colour, the design point marked.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "cli/row_plan.h"

namespace orvandel::cli {

// "A0m 天然状态下无桥过水面积（m²）": an option's symbol, name and unit.
std::string quantityTitle(std::string_view option);

class SweepChart {
 public:
  struct Row {
    double x = 0;
    // Per method (by its place in allMethods()): whether it ran and was
    // computed, its adopted value and whether a check warns; the window's
    // value of the method with two values.
    std::array<bool, kCalculatorCount> computed{};
    std::array<double, kCalculatorCount> adopted{};
    double window = 0;
    std::array<bool, kCalculatorCount> warns{};
  };

  SweepChart(const RowPlan& plan, std::string variable)
      : plan_(&plan), variable_(std::move(variable)) {}

  void add(double x, const RowResult& result);
  void setDesignPoint(double x) { design_ = x; }
  const std::vector<Row>& rows() const { return rows_; }
  const std::string& variable() const { return variable_; }
  std::optional<double> designPoint() const { return design_; }
  // The methods with at least one computed row, in the order of allMethods().
  std::vector<const MethodDefinition*> methods() const;

  std::string svg() const;

 private:
  const RowPlan* plan_;
  std::string variable_;
  std::vector<Row> rows_;
  std::optional<double> design_;
};

}  // namespace orvandel::cli
