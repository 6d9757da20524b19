// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "cli/methods.h"

namespace orvandel::cli {

// --help: the uses in Chinese with the option names as typed.
std::string helpText();

// METHOD --help: the method's options, outputs and checks.
std::string methodHelpText(const MethodDefinition& method);

// --version: the program's name and version.
std::string versionText();

}  // namespace orvandel::cli
