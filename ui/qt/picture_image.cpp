// SPDX-License-Identifier: MIT
#include "ui/qt/picture_image.h"

#include <cstring>
#include <functional>
#include <map>
#include <string_view>
#include <tuple>

#include "ui/qt/jpeg_decoder.h"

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

QImage sharedPicture(const PictureAsset* picture) {
  if (picture == nullptr) return {};
  // Keyed by the bytes themselves, not the asset's address alone, so that a
  // picture made at an address another one had is never mistaken for it.
  const std::string_view bytes(reinterpret_cast<const char*>(picture->encoded.data()),
                               picture->encoded.size());
  using Key = std::tuple<const void*, std::size_t, std::size_t>;
  static std::map<Key, QImage> decoded;  // the user-interface thread's alone
  const Key key{bytes.data(), bytes.size(), std::hash<std::string_view>{}(bytes)};
  auto it = decoded.find(key);
  if (it == decoded.end()) it = decoded.emplace(key, decodePicture(picture)).first;
  return it->second;
}

QImage smoothlyScaled(const QImage& image, QSize size) {
  if (image.isNull() || size.isEmpty()) return {};
  if (image.size() == size) return image;
  return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace orvandel
