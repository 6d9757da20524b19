// SPDX-License-Identifier: MIT
// Copies of a few bytes without a library call: the cells and box texts of
// a batch are numbers of a few digits, shorter than the call would be.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace orvandel::cli {

// n bytes from `in` to `out`: up to 16 as two words that overlap where the
// length is not a whole number of them, longer ones by the library.
inline void copyShort(char* out, const char* in, std::size_t n) {
  if (n >= 8 && n <= 16) {
    std::uint64_t head = 0, tail = 0;
    std::memcpy(&head, in, 8);
    std::memcpy(&tail, in + n - 8, 8);
    std::memcpy(out, &head, 8);
    std::memcpy(out + n - 8, &tail, 8);
  } else if (n >= 4 && n < 8) {
    std::uint32_t head = 0, tail = 0;
    std::memcpy(&head, in, 4);
    std::memcpy(&tail, in + n - 4, 4);
    std::memcpy(out, &head, 4);
    std::memcpy(out + n - 4, &tail, 4);
  } else if (n < 4) {
    for (std::size_t k = 0; k < n; ++k) out[k] = in[k];
  } else {
    std::memcpy(out, in, n);
  }
}

}  // namespace orvandel::cli
