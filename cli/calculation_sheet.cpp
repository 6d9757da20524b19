// SPDX-License-Identifier: MIT
#include "calculation_sheet.h"

#include "cli/command_line.h"

namespace orvandel::cli {

int runSheet(const std::string&, const std::vector<std::pair<std::string, std::string>>&,
             const std::optional<std::string>&, Console& console) {
  console.err.write("orvandel-cli: sheet\n");
  return kFailed;
}

}  // namespace orvandel::cli
