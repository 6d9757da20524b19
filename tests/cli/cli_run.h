// SPDX-License-Identifier: MIT
// The command line run in-process on strings: arguments in, exit status,
// standard output and standard error out.
#pragma once

#include <string>
#include <vector>

#include "cli/command_line.h"

namespace orvandel::cli::testing {

struct CliRun {
  int status;
  std::string out, err;
};

inline CliRun runCli(const std::vector<std::string>& args, std::string input = {}) {
  StringSink out, err;
  StringSource in(std::move(input));
  Console console{out, err, in};
  const int status = runCommandLine(args, console);
  return {status, out.text, err.text};
}

}  // namespace orvandel::cli::testing
