// SPDX-License-Identifier: MIT
// What a calculation report says beside the numbers: the project, the
// bridge, the signatures with their dates, and where each input came from.
// Each is an option of `sheet` and a batch column, under the option's name
// or its Chinese name.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvandel::cli {

struct ReportField {
  std::string_view option;  // "project": --project and the column "project"
  std::string_view name;    // "工程名称": the column's other name and the sheet's label
};

// 工程名称, 桥名, 桩号, 设计洪水频率, 计算人, 复核人, 审核人 and the three dates.
std::span<const ReportField> allReportFields();
inline constexpr std::size_t kComputedBy = 4, kCheckedBy = 5, kApprovedBy = 6;
inline constexpr std::size_t kComputedOn = 7, kCheckedOn = 8, kApprovedOn = 9;

// The field a column or option name stands for.
std::optional<std::size_t> reportFieldIndex(std::string_view name);

// The input whose source a column or option names: "source-Q" or "Q来源"
// give "Q"; nothing for other names.
std::optional<std::string_view> sourceOf(std::string_view name);

// The option that gives the source of an input: "source-Q".
std::string sourceOption(std::string_view input);

// What a row says of the report, by its columns' names (a repeated name:
// the first non-empty cell).
struct RowReportFields {
  std::array<std::string, 10> fields;                        // per allReportFields()
  std::vector<std::pair<std::string, std::string>> sources;  // input → its source

  static RowReportFields of(std::span<const std::string> header,
                            std::span<const std::string> cells);
  std::string_view sourceOf(std::string_view input) const;
};

}  // namespace orvandel::cli
