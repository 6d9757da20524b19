// SPDX-License-Identifier: MIT
// The fields of a PNG file's header chunk, which every PNG file starts with
// at a fixed place: what no image library reports as stored.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <vector>

namespace orvandel::asset_tests {

struct PngHeader {
  int width = 0;
  int height = 0;
  int bitDepth = 0;
  int colourType = 0;  // 6: RGB with alpha
  int interlace = 0;
};

// The header, or nothing when the bytes are not a PNG.
inline std::optional<PngHeader> readPngHeader(const std::vector<std::uint8_t>& file) {
  constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  constexpr std::uint8_t kHeaderChunk[8] = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  if (file.size() < 33 || !std::equal(std::begin(kSignature), std::end(kSignature), file.begin()) ||
      !std::equal(std::begin(kHeaderChunk), std::end(kHeaderChunk), file.begin() + 8)) {
    return std::nullopt;
  }
  const auto bigEndian32 = [&](std::size_t at) {
    return static_cast<int>((std::uint32_t{file[at]} << 24) | (std::uint32_t{file[at + 1]} << 16) |
                            (std::uint32_t{file[at + 2]} << 8) | file[at + 3]);
  };
  return PngHeader{bigEndian32(16), bigEndian32(20), file[24], file[25], file[28]};
}

}  // namespace orvandel::asset_tests
