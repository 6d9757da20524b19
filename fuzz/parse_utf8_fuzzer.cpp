// SPDX-License-Identifier: MIT
// parseNumber on valid UTF-8: the bytes choose code points, with the
// full-width forms, blanks and Chinese among them.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "fuzz/properties/number_properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvandel::hardening;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  requireProperty(checkParseUtf8(codePointsFromBytes(bytes)));
  return 0;
}
