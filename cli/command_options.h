// SPDX-License-Identifier: MIT
// The option grammar of orvandel-cli: a command, then --NAME VALUE or
// --NAME=VALUE, each known to the command, none twice; the word after an
// option is always its value.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/byte_streams.h"
#include "cli/case_table.h"
#include "cli/methods.h"

namespace orvandel::cli {

struct Options {
  std::string command;  // a method, "all", "batch" or "sheet"
  GivenValues values;   // --NAME VALUE, in order given
  std::optional<std::string> format, vary, output, method, file, adopt, chart, sheet;
  bool excel = false;
};

// Nothing after a usage error, which has been reported.
std::optional<Options> parseOptions(std::span<const std::string> args, Console& console);

// An input of the method (of any method for "all" and "batch"), or a
// quantity of the crossing that one of its inputs is derived from.
bool isInputOption(std::string_view command, std::string_view name);

// --adopt root|window; false after the usage error.
bool parseAdopt(const std::optional<std::string>& text, Adopt& adopt, Console& console);

}  // namespace orvandel::cli
