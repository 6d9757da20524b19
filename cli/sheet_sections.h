// SPDX-License-Identifier: MIT
// The parts of a calculation sheet (计算书), as HTML: the project block and
// the signatures, one method's calculation from its basis to its
// conclusion, the comparison of the methods, and a sweep's table and chart.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/markup_escape.h"
#include "cli/report_fields.h"
#include "cli/row_plan.h"
#include "cli/sweep_chart.h"

namespace orvandel::cli {

// A result with three decimals, rounded half away from zero; the texts of
// the values that are no finite numbers, and the exponent form, as the
// window shows them.
std::string fixedThreeDecimals(double value);

// 工程名称, 桥名, 桩号, 设计洪水频率, the method and the date.
std::string projectBlock(const RowReportFields& fields, std::string_view methodTitle,
                         std::string_view date);

// 计算 / 复核 / 审核 with their dates; blank lines for what is not given.
std::string signatureBlock(const RowReportFields& fields);

// One method's calculation: basis, formula, inputs with their sources,
// steps, the substituted formula, results, warnings and conclusion.
// `number` prefixes its headings ("" or "二、").
std::string methodSection(const MethodRun& run, const RowReportFields& fields, Adopt adopt,
                          std::string_view number);

// The methods side by side: the adopted values, the checks, the spread and
// the methods left out.
std::string comparisonSection(const RowResult& result);

// The conclusion of a comparison.
std::string comparisonConclusion(const RowResult& result);

// A sweep: the chart and the table of ΔZ against the varied input.
std::string sweepSection(const SweepChart& chart);

// The adopted value of a run as the conclusion states it, or nothing when
// it is not finite.
std::string adoptedText(const MethodRun& run);

}  // namespace orvandel::cli
