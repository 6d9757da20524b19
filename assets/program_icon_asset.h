// SPDX-License-Identifier: MIT
// The program icon kept as constant data: its PNG files, embedded at build
// time.
#pragma once

#include <span>

namespace orvandel {

// The program icon in each of its square sizes, as PNG files with alpha.
struct IconImage {
  std::span<const unsigned char> png;
};

struct ProgramIconAsset {
  std::span<const IconImage> images;  // 16, 32, 48, 64 and 128 pixels, in this order
};

extern const ProgramIconAsset ProgramIcon;

}  // namespace orvandel
