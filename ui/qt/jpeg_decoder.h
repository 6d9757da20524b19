// SPDX-License-Identifier: MIT
// Decoding of the embedded JPEG pictures through libjpeg, free of the
// toolkit. A picture that cannot be decoded gives nothing; the caller then
// leaves its background colour showing.
#pragma once

#include <optional>
#include <span>
#include <vector>

namespace orvandel {

struct DecodedPicture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;  // rows top to bottom, 3 bytes a pixel, no padding
};

// Limits that keep a damaged or hostile file from claiming the machine.
inline constexpr long kMaxPictureSide = 16384;
inline constexpr long kMaxPicturePixels = 64L * 1024 * 1024;
inline constexpr int kMaxProgressiveScans = 300;

// Decodes a complete baseline or progressive JPEG file into 8-bit RGB.
// Nothing when the data is empty, truncated, corrupt (libjpeg's warnings
// count as failures), declares a size beyond the limits or has too many scans.
std::optional<DecodedPicture> decodeJpeg(std::span<const unsigned char> encoded);

}  // namespace orvandel
