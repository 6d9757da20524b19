// SPDX-License-Identifier: MIT
// Pictures kept in the program as constant data: complete JPEG files (and
// the icon's PNG files), embedded at build time. Nothing is read from disk.
#pragma once

#include <span>
#include <string_view>

namespace orvandel {

struct PictureAsset {
  std::string_view name;
  std::span<const unsigned char> encoded;  // a complete progressive JPEG file
  int width;
  int height;
};

// The program icon in each of its square sizes, as PNG files with alpha.
struct IconImage {
  int size;
  std::span<const unsigned char> png;
};

struct ProgramIconAsset {
  std::span<const IconImage> images;  // 16, 32, 48, 64 and 128 pixels
};

extern const PictureAsset HydraulicsFormulaPicture;
extern const PictureAsset DaubuissonFormulaPicture;
extern const PictureAsset EtaTablePicture;
extern const PictureAsset CaoRuizhangFormulaPicture;
extern const PictureAsset LiFujunFormulaPicture;
extern const PictureAsset MainBackgroundPicture;
extern const PictureAsset FormulaNotesPicture;
extern const ProgramIconAsset ProgramIcon;

// Every picture, for tests that go through them all.
std::span<const PictureAsset* const> allPictureAssets();

}  // namespace orvandel
