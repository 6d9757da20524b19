// SPDX-License-Identifier: MIT
// The calculation sheet (计算书): one self-contained HTML page with A4 print
// styles and page numbers, for one method, for every method side by side,
// for a sweep (with its chart) and for the rows of a batch.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "cli/byte_streams.h"
#include "cli/case_table.h"
#include "cli/row_plan.h"
#include "cli/sweep_chart.h"

namespace orvandel::cli {

// The most rows a sheet holds: a sweep's values or a batch's rows.
inline constexpr std::uint32_t kMostSheetRows = 1000;

// A whole page around a body.
std::string sheetPage(std::string_view title, std::string_view body);

// One case of a row: one method, or every method side by side.
std::string caseSheet(const RowPlan& plan, std::span<const std::string> fields,
                      const RowResult& result, std::string_view date);

// A sweep of one case; `fields` are the case as given.
std::string sweepSheet(const RowPlan& plan, std::span<const std::string> fields,
                       const SweepChart& chart, std::string_view date);

// The report of a batch's rows: a summary table, then one section per row.
class BatchSheet {
 public:
  BatchSheet(const RowPlan& plan, std::string date) : plan_(&plan), date_(std::move(date)) {}
  // False when the sheet already holds kMostSheetRows rows.
  bool add(std::uint64_t line, std::span<const std::string> fields, const RowResult& result);
  std::string page() const;

 private:
  const RowPlan* plan_;
  std::string date_;
  std::uint32_t rows_ = 0;
  std::string summary_, sections_;
};

struct SheetRequest {
  std::string method;  // a method or "all"
  GivenValues values;
  std::optional<std::string> vary, output, adopt, chart;
};

// sheet METHOD|all --NAME VALUE… [--vary …] -o FILE.html. A window message
// of one case writes no sheet and gives status 1.
int runSheet(const SheetRequest& request, Console& console);

}  // namespace orvandel::cli
