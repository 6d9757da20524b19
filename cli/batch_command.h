// SPDX-License-Identifier: MIT
// orvandel-cli batch: every row of a CSV file (or of standard input)
// through its method, written back in the file's encoding, with the results
// in their columns.
#pragma once

#include "cli/byte_streams.h"
#include "cli/command_options.h"

namespace orvandel::cli {

int runBatch(const Options& options, Console& console);

}  // namespace orvandel::cli
