// SPDX-License-Identifier: MIT
// Decodes a JPEG file to 8-bit RGB with libjpeg, failing on any error.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvandel::asset_tests {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // R, G, B per pixel, row by row

    // Luma (0..255) of one pixel.
    double luma(int x, int y) const;
};

struct DecodeResult {
    std::optional<RgbImage> image;
    std::string error;  // libjpeg's message when it failed or warned
    int warnings = 0;
};

DecodeResult decodeJpeg(const std::vector<std::uint8_t>& file);

}  // namespace orvandel::asset_tests
