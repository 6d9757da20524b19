// SPDX-License-Identifier: MIT
// orvandel-cli METHOD|all: one case, or a sweep of it, as text, CSV or
// JSON, and the chart of a sweep.
#pragma once

#include "cli/byte_streams.h"
#include "cli/command_options.h"

namespace orvandel::cli {

int runOneCase(const Options& options, Console& console);

}  // namespace orvandel::cli
