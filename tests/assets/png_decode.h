// SPDX-License-Identifier: MIT
// Decodes a non-interlaced 8-bit RGBA PNG, the form the icon files take.
#pragma once

#include <cstdint>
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

struct RgbaImage {
    PngHeader header;
    std::vector<std::uint8_t> pixels;  // R, G, B, A per pixel, row by row

    std::uint8_t alpha(int x, int y) const {
        return pixels[(static_cast<std::size_t>(y) * header.width + x) * 4 + 3];
    }
};

// The header alone, or nothing when the bytes are not a PNG.
std::optional<PngHeader> readPngHeader(const std::vector<std::uint8_t>& file);

// The pixels; nothing for other forms than 8-bit RGBA without interlacing.
std::optional<RgbaImage> decodeRgbaPng(const std::vector<std::uint8_t>& file);

}  // namespace orvandel::asset_tests
