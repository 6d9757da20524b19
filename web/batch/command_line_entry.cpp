// SPDX-License-Identifier: MIT
// orvandel-cli inside a page's worker: the same runCommandLine, called from
// JavaScript with the arguments as UTF-8 texts. Files live in the worker's
// own memory file system; standard output and standard error are kept here
// until the worker has read them.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "cli/byte_streams.h"
#include "cli/command_line.h"
#include "core/environment/floating_point_environment.h"

namespace {

orvandel::cli::StringSink standardOutput;
orvandel::cli::StringSink standardError;
bool ranOutOfMemory = false;

// An allocation that fails ends the run; the worker then reports the
// program's own message (orvandel_failure), as the program writes it.
void outOfMemory() {
  ranOutOfMemory = true;
  std::abort();
}

}  // namespace

extern "C" {

// The status orvandel-cli would end with; the streams of earlier runs are
// dropped first.
EMSCRIPTEN_KEEPALIVE int orvandel_run_command_line(int count, const char* const* args) {
  std::set_new_handler(outOfMemory);
  orvandel::prepareFloatingPointEnvironment();
  standardOutput.text.clear();
  standardError.text.clear();
  std::vector<std::string> arguments(args, args + count);
  orvandel::cli::StringSource noInput("");
  orvandel::cli::Console console{standardOutput, standardError, noInput};
  return orvandel::cli::runCommandLine(arguments, console);
}

EMSCRIPTEN_KEEPALIVE const char* orvandel_standard_output() { return standardOutput.text.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t orvandel_standard_output_size() {
  return standardOutput.text.size();
}
EMSCRIPTEN_KEEPALIVE const char* orvandel_standard_error() { return standardError.text.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t orvandel_standard_error_size() {
  return standardError.text.size();
}

// Why the last run broke down, when the program knows: its message, or null.
EMSCRIPTEN_KEEPALIVE const char* orvandel_failure() {
  return ranOutOfMemory ? orvandel::cli::kOutOfMemoryMessage.data() : nullptr;
}

// For a fixed report date (SOURCE_DATE_EPOCH) or time zone (TZ), as the
// program takes them from its environment.
EMSCRIPTEN_KEEPALIVE void orvandel_set_environment(const char* name, const char* value) {
  setenv(name, value, 1);
}

}  // extern "C"
