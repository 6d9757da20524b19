// SPDX-License-Identifier: MIT
// orvandel-cli batch on arbitrary bytes as its file. The first byte chooses
// how rows find their method (the method column, one fixed method, or all
// side by side); the rest is the file. Whatever the bytes, the run ends with
// status 0, 1 or 2, its output is UTF-8 or (for a GBK file) GBK, and an
// output of a run that ended with 0 or 1 reads back as a batch file with
// the same number of records.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "cli/encoding/text_encoding.h"
#include "fuzz/fuzz_check.h"

namespace {

using namespace orvandel::cli;

struct Run {
  int status;
  std::string out;
};

Run batch(const std::vector<std::string>& options, std::string file) {
  StringSink out, err;
  StringSource in(std::move(file));
  Console console{out, err, in};
  std::vector<std::string> args = {"batch", "-"};
  args.insert(args.end(), options.begin(), options.end());
  return {runCommandLine(args, console), out.text};
}

std::size_t records(std::string_view csv) {
  std::size_t n = 0;
  bool quoted = false;
  for (char c : csv) {
    if (c == '"') quoted = !quoted;
    if (c == '\n' && !quoted) ++n;
  }
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using orvandel::hardening::requireProperty;
  if (size == 0) return 0;
  static const std::vector<std::vector<std::string>> kModes = {
      {},
      {"--method", "li-fujun"},
      {"--method", "hydraulics"},
      {"--method", "all"},
      {"--method", "daubuisson", "--excel"}};
  const auto& options = kModes[data[0] % kModes.size()];
  const Run run = batch(options, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  if (run.status < 0 || run.status > 2) requireProperty("status " + std::to_string(run.status));
  // The output is in the input's encoding: UTF-8, or GBK for a GBK file.
  if (orvandel::validUtf8Length(run.out) != run.out.size() &&
      orvandel::validGbkLength(run.out) != run.out.size()) {
    requireProperty("output neither UTF-8 nor GBK");
  }
  if (run.status == 2 || run.out.empty()) return 0;
  const Run again = batch(options, run.out);
  if (again.status == 2) requireProperty("the output does not read back");
  if (records(again.out) != records(run.out)) {
    requireProperty("read back with " + std::to_string(records(again.out)) + " records, not " +
                    std::to_string(records(run.out)));
  }
  return 0;
}
