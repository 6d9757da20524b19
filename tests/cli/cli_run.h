// SPDX-License-Identifier: MIT
// The command line run in-process on strings: arguments in, exit status,
// standard output and standard error out.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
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

// A file name as the command line takes it, UTF-8 on every system, and
// back (std::filesystem's narrow form is the ANSI code page on Windows).
inline std::string utf8Path(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}
inline std::filesystem::path pathFromUtf8(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace orvandel::cli::testing
