// SPDX-License-Identifier: MIT
// formatDouble, formatFloat and roundToDecimals on arbitrary bit patterns:
// eight bytes are the double, their first four the single, and a further
// four, when present, the count of decimals (three otherwise, as in the
// calculators).
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_check.h"
#include "fuzz/properties/number_properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvandel::hardening;
  std::uint8_t bytes[12] = {};
  std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
  double x;
  float f;
  std::int32_t n = 3;
  std::memcpy(&x, bytes, sizeof x);
  std::memcpy(&f, bytes, sizeof f);
  if (size >= 12) std::memcpy(&n, bytes + 8, sizeof n);
  requireProperty(checkFormatDouble(x));
  requireProperty(checkFormatFloat(f));
  requireProperty(checkRoundToDecimals(x, n));
  return 0;
}
