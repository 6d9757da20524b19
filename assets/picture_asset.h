// SPDX-License-Identifier: MIT
// Pictures kept in the program as constant data: complete JPEG files,
// embedded at build time, each with what it shows. Nothing is read from
// disk, and nothing here knows a window system.
#pragma once

#include <span>
#include <string_view>

namespace orvandel {

struct PictureAsset {
  std::string_view name;
  std::span<const unsigned char> encoded;  // a complete progressive JPEG file
  int width;
  int height;
  // What the picture shows, in words, for those who cannot see it: the
  // accessible description of every box that shows it.
  std::string_view description = {};
};

extern const PictureAsset HydraulicsFormulaPicture;
extern const PictureAsset DaubuissonFormulaPicture;
extern const PictureAsset EtaTablePicture;
extern const PictureAsset CaoRuizhangFormulaPicture;
extern const PictureAsset LiFujunFormulaPicture;
extern const PictureAsset MainBackgroundPicture;
extern const PictureAsset FormulaNotesPicture;

// Every picture, for tests that go through them all.
std::span<const PictureAsset* const> allPictureAssets();

}  // namespace orvandel
