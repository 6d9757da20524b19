// SPDX-License-Identifier: MIT
// orvandel-cli: the four calculators from the command line and from CSV
// files. The arguments are UTF-8; the result is the exit status.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/byte_streams.h"

namespace orvandel::cli {

inline constexpr int kComputed = 0;
inline constexpr int kMessageShown = 1;
inline constexpr int kFailed = 2;

// What the program writes to standard error, with nothing allocated, when
// the memory runs out; it then ends with kFailed.
inline constexpr std::string_view kOutOfMemoryMessage = "orvandel-cli: 内存不足，无法继续\n";

// The arguments after the program's name.
int runCommandLine(std::span<const std::string> args, Console& console);

}  // namespace orvandel::cli
