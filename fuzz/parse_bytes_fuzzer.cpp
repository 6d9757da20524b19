// SPDX-License-Identifier: MIT
// parseNumber on arbitrary bytes, valid UTF-8 or not.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "fuzz/properties/number_properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvandel::hardening;
  requireProperty(checkParseBytes({reinterpret_cast<const char*>(data), size}));
  return 0;
}
