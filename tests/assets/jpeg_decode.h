// SPDX-License-Identifier: MIT
// Reads a JPEG file with libjpeg, failing on any error: its header with the
// application and comment segments before the first scan, or its pixels as
// 8-bit RGB.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvandel::asset_tests {

// An application (APPn) or comment segment, as libjpeg met it.
struct JpegSegment {
  std::uint8_t marker;                // the byte after 0xFF
  std::vector<std::uint8_t> payload;  // without the length field
  bool afterFrame = false;            // the frame header came before it
  bool afterOtherSegments = false;    // a table, restart or frame segment came before it

  bool startsWith(std::string_view signature) const;
};

struct JpegComponent {
  int id;
  int horizontalSampling;
  int verticalSampling;
};

// What libjpeg read up to the first scan; it refuses a second frame header.
struct JpegHeader {
  bool progressive = false;
  bool arithmeticCoding = false;
  int precision = 0;
  int width = 0;
  int height = 0;
  std::vector<JpegComponent> components;
  std::vector<JpegSegment> segments;  // APPn and COM, in file order
};

struct HeaderResult {
  std::optional<JpegHeader> header;
  std::string error;  // libjpeg's message when it failed
};

HeaderResult readJpegHeader(const std::vector<std::uint8_t>& file);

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
