// SPDX-License-Identifier: MIT
// The command-line program on systems whose arguments and console are UTF-8
// bytes already.
#include <unistd.h>

#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "core/environment/floating_point_environment.h"

namespace {

// An allocation that fails (as under a memory limit) ends the program with
// a message and the status of a failed run, never an abort.
void outOfMemory() {
  const std::string_view text = orvandel::cli::kOutOfMemoryMessage;
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, text.data(), text.size());
  _exit(orvandel::cli::kFailed);
}

}  // namespace

int main(int argc, char** argv) {
  std::set_new_handler(outOfMemory);
  orvandel::prepareFloatingPointEnvironment();
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  orvandel::cli::FileSink out(stdout);
  orvandel::cli::FileSink err(stderr);
  orvandel::cli::FileSource in(stdin);
  orvandel::cli::Console console{out, err, in};
  return orvandel::cli::runCommandLine(args, console);
}
