// SPDX-License-Identifier: MIT
// A broken property ends the fuzz run with its description, so that
// libFuzzer keeps the input that broke it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace orvandel::hardening {

inline void requireProperty(const std::string& failure) {
  if (failure.empty()) return;
  std::fprintf(stderr, "property broken: %s\n", failure.c_str());
  std::abort();
}

}  // namespace orvandel::hardening
