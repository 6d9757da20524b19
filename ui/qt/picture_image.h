// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

#include "assets/picture_asset.h"
#include "ui/model/window_definition.h"

namespace orvandel {

// The picture decoded into an image, or a null image when there is no
// picture or it cannot be decoded.
QImage decodePicture(const PictureAsset* picture);

// The same, decoded once per process: the windows share the image (QImage
// is implicitly shared), so opening a window again decodes nothing.
QImage sharedPicture(const PictureAsset* picture);

// Starts decoding the pictures of `definition` on other threads, for
// sharedPicture() to take when the window is built. No toolkit object is
// needed for it: the program starts decoding its first window's picture
// while the toolkit connects to the display.
void startDecodingPictures(const WindowDefinition& definition);

// `image` scaled to `size` with area-averaging, aspect ratio not kept.
QImage smoothlyScaled(const QImage& image, QSize size);

// `picture`, an image of sharedPicture(), scaled by smoothlyScaled() once
// per process and size: a window opened again at the same size scales
// nothing. Each picture keeps the one size it was last asked at.
QImage sharedScaledPicture(const QImage& picture, QSize size);

}  // namespace orvandel
