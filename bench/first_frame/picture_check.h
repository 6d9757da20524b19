// SPDX-License-Identifier: MIT
// Whether a window's pixels show the main background picture rather than a
// flat fill: the picture's upper band is a night sky of many colours, which
// no face colour, menu bar or half-drawn frame has.
#pragma once

#include <set>

// `pixel(x, y)` gives 0xRRGGBB (or the visual's equivalent) at a window point.
template <typename PixelAt>
bool looksLikeBackgroundPicture(int width, int height, PixelAt pixel) {
  if (width < 200 || height < 200) return false;
  std::set<unsigned long> colours;
  // Three rows through the band under the menu bar, 32 points each.
  for (const int percent : {12, 18, 24}) {
    const int y = height * percent / 100;
    for (int k = 0; k < 32; ++k) colours.insert(pixel(width * (2 * k + 1) / 64, y));
  }
  return colours.size() >= 16;
}
