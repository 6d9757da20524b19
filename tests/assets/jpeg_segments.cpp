// SPDX-License-Identifier: MIT
#include "tests/assets/jpeg_segments.h"

#include <algorithm>

namespace orvandel::asset_tests {

// Splits a JPEG byte stream into marker segments without libjpeg, then reads the frame header from
// them. readSegments checks each length against the file before copying a payload, and readFrame
// works only on those copies. Both return an empty optional for malformed input.
bool JpegSegment::startsWith(std::string_view signature) const {
    return payload.size() >= signature.size() &&
           std::equal(signature.begin(), signature.end(), payload.begin(),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

bool isFrameMarker(std::uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<std::vector<JpegSegment>> readSegments(const std::vector<std::uint8_t>& file) {
    if (file.size() < 4 || file[0] != 0xFF || file[1] != 0xD8) return std::nullopt;
    std::vector<JpegSegment> segments;
    std::size_t pos = 2;
    // Four bytes hold a marker and its length. Running out of them without meeting a scan still
    // returns the segments found.
    while (pos + 4 <= file.size()) {
        if (file[pos] != 0xFF) return std::nullopt;
        const std::uint8_t marker = file[pos + 1];
        if (marker == 0xFF) {  // fill byte before a marker
            ++pos;
            continue;
        }
        // The length covers itself but not the marker: FF E0 00 10 at position 2 gives 16, a
        // payload from 6 up to 20, and the next marker at 20.
        const std::size_t length = (std::size_t{file[pos + 2]} << 8) | file[pos + 3];
        if (length < 2 || pos + 2 + length > file.size()) return std::nullopt;
        segments.push_back({marker, {file.begin() + pos + 4, file.begin() + pos + 2 + length}});
        if (marker == 0xDA) break;  // entropy-coded data follows the first scan header
        pos += 2 + length;
    }
    return segments;
}

std::optional<JpegFrame> readFrame(const std::vector<JpegSegment>& segments) {
    for (const auto& s : segments) {
        if (!isFrameMarker(s.marker)) continue;
        if (s.payload.size() < 6) return std::nullopt;
        // Height is stored before width: 01 CC 02 46 means 460 high and 582 wide.
        JpegFrame frame{s.marker, s.payload[0], (s.payload[3] << 8) | s.payload[4],
                        (s.payload[1] << 8) | s.payload[2], {}};
        const std::size_t count = s.payload[5];
        if (s.payload.size() < 6 + 3 * count) return std::nullopt;
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t* c = &s.payload[6 + 3 * i];
            // One byte packs both factors, horizontal in the high half: 0x21 gives 2 and 1.
            frame.components.push_back({c[0], c[1] >> 4, c[1] & 0x0F});
        }
        return frame;
    }
    return std::nullopt;
}

}  // namespace orvandel::asset_tests
