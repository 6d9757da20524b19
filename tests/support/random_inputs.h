// SPDX-License-Identifier: MIT
// A fixed stream of random inputs (splitmix64), so that every run checks
// the same values and a failure can be repeated.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/portable/bit_cast.h"

namespace orvandel::testing {

class RandomInputs {
 public:
  explicit RandomInputs(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next() {
    state_ += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  std::uint64_t below(std::uint64_t n) { return next() % n; }
  double uniform(double lo, double hi) {
    return lo + (hi - lo) * static_cast<double>(next() >> 11) * 0x1p-53;
  }
  double anyDouble() { return bitCast<double>(next()); }
  float anySingle() { return bitCast<float>(static_cast<std::uint32_t>(next())); }

  std::string bytes(std::size_t maxLength) {
    std::string out(static_cast<std::size_t>(below(maxLength + 1)), '\0');
    for (char& c : out) c = static_cast<char>(next());
    return out;
  }

  // A text built from pieces of numbers, full-width forms, other scripts,
  // invalid bytes and cut-off sequences.
  std::string numberLikeText(std::size_t maxPieces) {
    static constexpr std::string_view kPieces[] = {
        "0",
        "1",
        "5",
        "9",
        "00",
        "123",
        "4.5",
        ".",
        "-",
        "+",
        "e",
        "E",
        "d",
        "D",
        "e-",
        "e+3",
        "1e308",
        "1e-320",
        " ",
        "\t",
        ",",
        "x",
        "inf",
        "nan",
        "#",
        "\xEF\xBC\x91",      // full-width one
        "\xEF\xBC\x8E",      // full-width full stop
        "\xEF\xBC\x8D",      // full-width minus
        "\xEF\xBD\x85",      // full-width e
        "\xE3\x80\x80",      // ideographic space
        "\xE6\xB0\xB4",      // 水
        "\xD0\x96",          // a Cyrillic letter
        "\xF0\x9F\x98\x80",  // an emoji
        "\x80",
        "\xFF",
        "\xC0\xAF",
        "\xED\xA0\x80",  // invalid UTF-8
        "\xE3\x80",      // a sequence cut off where the next piece starts
    };
    std::string out;
    const auto pieces = static_cast<std::size_t>(below(maxPieces + 1));
    for (std::size_t k = 0; k < pieces; ++k) out += kPieces[below(std::size(kPieces))];
    return out;
  }

 private:
  std::uint64_t state_;
};

}  // namespace orvandel::testing
