// SPDX-License-Identifier: MIT
// orvandel-cli inside a page's worker: the same runCommandLine, called from
// JavaScript with the arguments as UTF-8 texts. Files live in the worker's
// own memory file system; standard output and standard error are kept here
// until the worker has read them.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/floating_point_environment.h"
#include "cli/byte_streams.h"
#include "cli/command_line.h"

namespace {

orvandel::cli::StringSink standardOutput;
orvandel::cli::StringSink standardError;

}  // namespace

extern "C" {

// The status orvandel-cli would end with; the streams of earlier runs are
// dropped first.
EMSCRIPTEN_KEEPALIVE int orvandel_run_command_line(int count, const char* const* args) {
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

// For a fixed report date (SOURCE_DATE_EPOCH) or time zone (TZ), as the
// program takes them from its environment.
EMSCRIPTEN_KEEPALIVE void orvandel_set_environment(const char* name, const char* value) {
  setenv(name, value, 1);
}

}  // extern "C"
