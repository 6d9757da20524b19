// SPDX-License-Identifier: MIT
#include "cli/report_fields.h"

namespace orvandel::cli {

namespace {

// Maps option and column names to report fields and input sources, and collects both from a batch
// row. The position in this table is the field's index: it must match kComputedBy to kApprovedOn
// in the header and the ten entries of RowReportFields::fields.
constexpr ReportField kFields[] = {
    {"project", "工程名称"},    {"bridge", "桥名"},
    {"chainage", "桩号"},       {"flood-frequency", "设计洪水频率"},
    {"computed-by", "计算人"},  {"checked-by", "复核人"},
    {"approved-by", "审核人"},  {"computed-on", "计算日期"},
    {"checked-on", "复核日期"}, {"approved-on", "审核日期"},
};

constexpr std::string_view kSourcePrefix = "source-";
constexpr std::string_view kSourceSuffix = "来源";

}  // namespace

std::span<const ReportField> allReportFields() { return kFields; }

std::optional<std::size_t> reportFieldIndex(std::string_view name) {
  for (std::size_t k = 0; k < std::size(kFields); ++k) {
    if (kFields[k].option == name || kFields[k].name == name) return k;
  }
  return std::nullopt;
}

// The result is a view into name. The prefix is tried first, and a bare "source-" or "来源" names no
// input and gives nothing.
std::optional<std::string_view> sourceOf(std::string_view name) {
  if (name.starts_with(kSourcePrefix) && name.size() > kSourcePrefix.size()) {
    return name.substr(kSourcePrefix.size());
  }
  if (name.ends_with(kSourceSuffix) && name.size() > kSourceSuffix.size()) {
    return name.substr(0, name.size() - kSourceSuffix.size());
  }
  return std::nullopt;
}

std::string sourceOption(std::string_view input) {
  return std::string(kSourcePrefix) + std::string(input);
}

// Stops at the shorter of the two rows. Empty cells are skipped before the lookup, so an empty
// first column does not block a later one of the same name.
RowReportFields RowReportFields::of(std::span<const std::string> header,
                                    std::span<const std::string> cells) {
  RowReportFields out;
  for (std::size_t k = 0; k < header.size() && k < cells.size(); ++k) {
    if (cells[k].empty()) continue;
    if (const auto field = reportFieldIndex(header[k])) {
      if (out.fields[*field].empty()) out.fields[*field] = cells[k];
    } else if (const auto input = cli::sourceOf(header[k])) {
      if (out.sourceOf(*input).empty()) out.sources.emplace_back(*input, cells[k]);
    }
  }
  return out;
}

// Gives an empty view for an unknown input, which the collecting loop above takes as not yet set.
std::string_view RowReportFields::sourceOf(std::string_view input) const {
  for (const auto& [name, source] : sources) {
    if (name == input) return source;
  }
  return {};
}

}  // namespace orvandel::cli
