// SPDX-License-Identifier: MIT
// The pictures as pixels: each JPEG decoded once per process by Windows
// Imaging Component, and scaled to the size a window draws it at by area
// averaging (every source pixel weighs by the part of it that a target
// pixel covers), so that shrinking smooths instead of dropping pixels.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "ui/model/window_definition.h"

namespace orvandel::win32 {

struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> bgrx;  // top-down rows, 0x00RRGGBB
};

// The decoded picture, or nullptr when Windows cannot decode it.
const Pixels* decodedPicture(const PictureAsset& picture);

Pixels scaled(const Pixels& source, int width, int height);

// A device-independent bitmap of the pixels, for drawing with BitBlt; the
// caller deletes it.
HBITMAP bitmapOf(const Pixels& pixels);

}  // namespace orvandel::win32
