// SPDX-License-Identifier: MIT
#include "picture_image.h"

#include <cstring>

#include "jpeg_decoder.h"

namespace orvandel {

QImage decodePicture(const PictureAsset* picture) {
  if (picture == nullptr) return {};
  const std::optional<DecodedPicture> decoded = decodeJpeg(picture->encoded);
  if (!decoded) return {};
  QImage image(decoded->width, decoded->height, QImage::Format_RGB888);
  if (image.isNull()) return {};
  const std::size_t stride = static_cast<std::size_t>(decoded->width) * 3;
  for (int y = 0; y < decoded->height; ++y) {
    std::memcpy(image.scanLine(y), decoded->rgb.data() + stride * static_cast<std::size_t>(y),
                stride);
  }
  return image.convertToFormat(QImage::Format_RGB32);
}

QImage smoothlyScaled(const QImage& image, QSize size) {
  if (image.isNull() || size.isEmpty()) return {};
  if (image.size() == size) return image;
  return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace orvandel
