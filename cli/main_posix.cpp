// SPDX-License-Identifier: MIT
// The command-line program on systems whose arguments and console are UTF-8
// bytes already.
#include <cstdio>
#include <string>
#include <vector>

#include "app/floating_point_environment.h"
#include "cli/command_line.h"

int main(int argc, char** argv) {
  orvandel::prepareFloatingPointEnvironment();
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  orvandel::cli::FileSink out(stdout);
  orvandel::cli::FileSink err(stderr);
  orvandel::cli::FileSource in(stdin);
  orvandel::cli::Console console{out, err, in};
  return orvandel::cli::runCommandLine(args, console);
}
