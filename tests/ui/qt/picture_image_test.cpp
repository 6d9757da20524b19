// SPDX-License-Identifier: MIT
// Pictures decoded ahead on another thread are the pictures decoded in place.
#include <gtest/gtest.h>

#include "ui/qt/picture_image.h"
#include "ui/shell/window_catalog.h"

namespace orvandel {
namespace {

TEST(PictureImage, DecodedAheadIsTheSamePicture) {
  for (const WindowKey key : kAllWindowKeys) {
    const WindowDefinition& definition = windowDefinition(key);
    startDecodingPictures(definition);
    // Twice: a window opened again before the first decode was taken.
    startDecodingPictures(definition);
    std::vector<const PictureAsset*> pictures{definition.backgroundPicture};
    for (const ControlDefinition& control : definition.controls)
      pictures.push_back(control.picture);
    for (const PictureAsset* picture : pictures) {
      if (picture == nullptr) continue;
      SCOPED_TRACE(std::string(picture->name));
      const QImage ahead = sharedPicture(picture);
      ASSERT_FALSE(ahead.isNull());
      EXPECT_EQ(ahead, decodePicture(picture));
      EXPECT_EQ(sharedPicture(picture).constBits(), ahead.constBits()) << "decoded once";
    }
  }
}

TEST(PictureImage, ScaledOncePerSizeAsScaledInPlace) {
  const QImage picture = sharedPicture(&CaoRuizhangFormulaPicture);
  ASSERT_FALSE(picture.isNull());
  const QSize box(304, 64);
  const QImage scaled = sharedScaledPicture(picture, box);
  EXPECT_EQ(scaled, smoothlyScaled(decodePicture(&CaoRuizhangFormulaPicture), box));
  EXPECT_EQ(sharedScaledPicture(picture, box).constBits(), scaled.constBits()) << "scaled once";
  // Another size is scaled anew, not taken from the one kept.
  const QSize other(100, 40);
  EXPECT_EQ(sharedScaledPicture(picture, other), smoothlyScaled(picture, other));
  EXPECT_EQ(sharedScaledPicture(picture, box), scaled);
  EXPECT_TRUE(sharedScaledPicture(QImage(), box).isNull());
  EXPECT_TRUE(sharedScaledPicture(picture, QSize(0, 10)).isNull());
}

}  // namespace
}  // namespace orvandel
