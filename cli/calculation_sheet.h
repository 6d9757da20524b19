// SPDX-License-Identifier: MIT
// The calculation sheet (计算书): one self-contained HTML page with A4 print
// styles for the design record: the formula, the inputs with symbols, names
// and units, every intermediate value, the results as the window shows them
// and the checks.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/byte_streams.h"
#include "cli/case_run.h"
#include "cli/methods.h"

namespace orvandel::cli {

struct SheetCase {
  const MethodDefinition* method;
  std::vector<std::optional<std::string_view>> values;  // per input, as given
  CaseOutcome outcome;                                  // computed
  std::string date;                                     // YYYY-MM-DD
};

std::string calculationSheetHtml(const SheetCase& sheet);

// The date of the sheet: SOURCE_DATE_EPOCH when it is set to a whole number
// of seconds, otherwise today (UTC).
std::string sheetDate();

// sheet METHOD --NAME VALUE… -o FILE.html. A window message writes no sheet
// and gives status 1.
int runSheet(const std::string& method,
             const std::vector<std::pair<std::string, std::string>>& values,
             const std::optional<std::string>& output, Console& console);

}  // namespace orvandel::cli
