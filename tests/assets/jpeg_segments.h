// SPDX-License-Identifier: MIT
// The marker segments of a JPEG file up to its first scan.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace orvandel::asset_tests {

struct JpegSegment {
    std::uint8_t marker;  // the byte after 0xFF
    std::vector<std::uint8_t> payload;  // without the length field

    bool startsWith(std::string_view signature) const;
};

struct JpegComponent {
    int id;
    int horizontalSampling;
    int verticalSampling;
};

struct JpegFrame {
    std::uint8_t marker;  // 0xC0 baseline, 0xC1 extended, 0xC2 progressive, ...
    int precision;
    int width;
    int height;
    std::vector<JpegComponent> components;
};

// True for the start-of-frame markers (0xC0..0xCF less DHT, JPG and DAC).
bool isFrameMarker(std::uint8_t marker);

// Empty when the bytes are not a JPEG stream or a segment runs past the end.
std::optional<std::vector<JpegSegment>> readSegments(const std::vector<std::uint8_t>& file);

// The first start-of-frame segment, if any.
std::optional<JpegFrame> readFrame(const std::vector<JpegSegment>& segments);

}  // namespace orvandel::asset_tests
