// SPDX-License-Identifier: MIT
#include "tests/assets/png_decode.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include <zlib.h>

namespace orvandel::asset_tests {

namespace {

// Turns PNG bytes held in memory into RGBA pixels. readPngHeader checks the signature and the
// header chunk; decodeRgbaPng starts from its result, joins the compressed chunks, inflates them
// with one zlib call and then undoes the row filters from top to bottom. Input that either
// function refuses gives an empty optional.
constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t bigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

bool isChunk(const std::uint8_t* type, const char* name) { return std::equal(type, type + 4, name); }

// Picks the neighbour nearest to a + b - c, ties going to a, then b. With a=10, b=20, c=12, p is
// 18, the distances are 8, 2 and 6, and b wins.
int paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

}  // namespace

std::optional<PngHeader> readPngHeader(const std::vector<std::uint8_t>& file) {
    // The 8-byte signature plus a 25-byte header chunk, so d[12], file offset 28, is in range.
    if (file.size() < 33 || !std::equal(std::begin(kSignature), std::end(kSignature), file.begin())) {
        return std::nullopt;
    }
    const std::uint8_t* ihdr = &file[8];
    if (bigEndian32(ihdr) != 13 || !isChunk(ihdr + 4, "IHDR")) return std::nullopt;
    const std::uint8_t* d = ihdr + 8;
    return PngHeader{static_cast<int>(bigEndian32(d)), static_cast<int>(bigEndian32(d + 4)), d[8], d[9], d[12]};
}

std::optional<RgbaImage> decodeRgbaPng(const std::vector<std::uint8_t>& file) {
    const auto header = readPngHeader(file);
    // The code below relies on four bytes per pixel and a single pass over the rows.
    if (!header || header->bitDepth != 8 || header->colourType != 6 || header->interlace != 0) return std::nullopt;
    std::vector<std::uint8_t> compressed;
    for (std::size_t pos = 8; pos + 12 <= file.size();) {
        const std::size_t length = bigEndian32(&file[pos]);
        // Twelve covers the length, type and checksum fields around the data.
        if (pos + 12 + length > file.size()) return std::nullopt;
        if (isChunk(&file[pos + 4], "IDAT")) {
            // One compressed stream may be split over several IDAT chunks, so they are joined in
            // file order before inflating.
            compressed.insert(compressed.end(), file.begin() + pos + 8, file.begin() + pos + 8 + length);
        }
        pos += 12 + length;
    }
    const std::size_t stride = static_cast<std::size_t>(header->width) * 4;
    const std::size_t rows = static_cast<std::size_t>(header->height);
    // Each row has a filter byte in front: width 2 gives 9 bytes a row.
    std::vector<std::uint8_t> raw((stride + 1) * rows);
    // Goes in as the capacity and comes back as the bytes produced; a short result is refused.
    uLongf rawSize = raw.size();
    if (uncompress(raw.data(), &rawSize, compressed.data(), compressed.size()) != Z_OK || rawSize != raw.size()) {
        return std::nullopt;
    }
    RgbaImage image{*header, std::vector<std::uint8_t>(stride * rows)};
    for (std::size_t y = 0; y < rows; ++y) {
        const std::uint8_t filter = raw[y * (stride + 1)];
        const std::uint8_t* in = &raw[y * (stride + 1) + 1];
        std::uint8_t* out = &image.pixels[y * stride];
        // Filters refer to rows already restored, so this points into the output. The first row
        // has none and counts it as zeros.
        const std::uint8_t* up = y > 0 ? out - stride : nullptr;
        for (std::size_t i = 0; i < stride; ++i) {
            const int a = i >= 4 ? out[i - 4] : 0;
            const int b = up ? up[i] : 0;
            const int c = (up && i >= 4) ? up[i - 4] : 0;
            int predictor = 0;
            switch (filter) {
                case 0: predictor = 0; break;
                case 1: predictor = a; break;
                case 2: predictor = b; break;
                case 3: predictor = (a + b) / 2; break;
                case 4: predictor = paeth(a, b, c); break;
                default: return std::nullopt;
            }
            // The cast wraps modulo 256, as the filters require: 250 + 10 gives 4.
            out[i] = static_cast<std::uint8_t>(in[i] + predictor);
        }
    }
    return image;
}

}  // namespace orvandel::asset_tests
