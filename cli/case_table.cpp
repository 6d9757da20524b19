// SPDX-License-Identifier: MIT
#include "cli/case_table.h"

#include <algorithm>

#include "cli/derived_inputs.h"

namespace orvandel::cli {

// Builds a one-row table from the options given, refusing a fixed method whose inputs are
// incomplete. Its inputs come first in their own order, then the remaining values, then the swept
// name: inputs A, B with X, B, A given make the header A, B, X.
std::optional<CaseTable> makeCaseTable(const MethodDefinition* fixed, const GivenValues& values,
                                       const std::string* swept, std::string& error) {
  const auto given = [&](std::string_view name) {
    return (swept != nullptr && *swept == name) ||
           std::any_of(values.begin(), values.end(),
                       [&](const auto& v) { return v.first == name; });
  };
  CaseTable table;
  // Adding a name twice does nothing, so the later passes can offer every name again. A swept name
  // without a value gets an empty field.
  const auto add = [&](std::string_view name) {
    if (std::find(table.header.begin(), table.header.end(), name) != table.header.end()) return;
    const auto value =
        std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == name; });
    table.header.emplace_back(name);
    table.fields.push_back(value != values.end() ? value->second : std::string());
  };
  if (fixed != nullptr) {
    for (const InputDefinition& in : fixed->inputs) {
      if (given(in.option)) {
        add(in.option);
        continue;
      }
      if (initialText(*fixed, in)) continue;
      const auto derivations = derivationsOf(*fixed, in.option);
      // One derivation with all its sources given is enough; an empty source name is an unused
      // place. Sources must be given or swept themselves, not derived in turn.
      const bool derivable =
          std::any_of(derivations.begin(), derivations.end(), [&](const auto& d) {
            return std::all_of(d.from.begin(), d.from.end(),
                               [&](std::string_view from) { return from.empty() || given(from); });
          });
      if (!derivable) {
        error = std::string(fixed->name) + " 缺少选项 " + neededFor(*fixed, in.option, "--");
        return std::nullopt;
      }
    }
  }
  for (const auto& value : values) add(value.first);
  if (swept != nullptr) {
    add(*swept);
    table.sweepColumn = static_cast<int>(
        std::find(table.header.begin(), table.header.end(), *swept) - table.header.begin());
  }
  return table;
}

}  // namespace orvandel::cli
