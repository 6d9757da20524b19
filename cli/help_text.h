// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace orvandel::cli {

// --help: the uses in Chinese with the option names as typed.
std::string helpText();

// --version: the program's name and version.
std::string versionText();

}  // namespace orvandel::cli
