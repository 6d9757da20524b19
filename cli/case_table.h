// SPDX-License-Identifier: MIT
// One case from the command line as a table of one row: the options given
// become the header and the fields, as a batch file's would.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "cli/methods.h"

namespace orvandel::cli {

using GivenValues = std::vector<std::pair<std::string, std::string>>;  // --NAME VALUE, in order

struct CaseTable {
  std::vector<std::string> header, fields;
  int sweepColumn = -1;  // the column of the swept input, or -1
};

// For one method (`fixed`) its inputs first in the window's box order, then
// the other values as given; for every method (null) the values as given.
// The swept input, when not given, gets a column of its own. Nothing, with
// the usage error, when the method lacks an input that has no initial text
// and cannot be derived from the values given.
std::optional<CaseTable> makeCaseTable(const MethodDefinition* fixed, const GivenValues& values,
                                       const std::string* swept, std::string& error);

}  // namespace orvandel::cli
