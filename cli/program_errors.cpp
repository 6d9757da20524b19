// SPDX-License-Identifier: MIT
#include "cli/program_errors.h"

#include <string>

#include "cli/command_line.h"

namespace orvandel::cli {

namespace {

// Writes errors to the console's error stream behind the program's name; the usage form goes
// through the plain one and returns kFailed for the caller to pass on.
constexpr std::string_view kProgram = "orvandel-cli";

}  // namespace

void reportError(Console& console, std::string_view text) {
  console.err.write(std::string(kProgram) + ": " + std::string(text) + "\n");
  console.err.flush();
}

int usageError(Console& console, std::string_view text) {
  reportError(console, std::string(text) + "（用 --help 查看用法）");
  return kFailed;
}

}  // namespace orvandel::cli
