// SPDX-License-Identifier: MIT
#include "ui/qt/picture_image.h"

#include <cstring>
#include <functional>
#include <future>
#include <map>
#include <string_view>
#include <tuple>
#include <vector>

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

namespace {

// Keyed by the bytes themselves, not the asset's address alone, so that a
// picture made at an address another one had is never mistaken for it.
using Key = std::tuple<const void*, std::size_t, std::size_t>;

Key keyOf(const PictureAsset& picture) {
  const std::string_view bytes(reinterpret_cast<const char*>(picture.encoded.data()),
                               picture.encoded.size());
  return {bytes.data(), bytes.size(), std::hash<std::string_view>{}(bytes)};
}

// The maps are the user-interface thread's alone; another thread only
// decodes, into the future it hands back.
struct PictureCache {
  std::map<Key, QImage> decoded;
  std::map<Key, std::future<QImage>> decoding;
  // By the decoded image's cache key, which no other image ever has: the
  // decoded images stay for the whole process.
  std::map<qint64, QImage> scaled;
};

PictureCache& cache() {
  static PictureCache pictures;
  return pictures;
}

}  // namespace

void startDecodingPictures(const WindowDefinition& definition) {
  std::vector<const PictureAsset*> pictures;
  if (definition.backgroundMode != BackgroundMode::None) {
    pictures.push_back(definition.backgroundPicture);
  }
  for (const ControlDefinition& control : definition.controls) pictures.push_back(control.picture);
  PictureCache& pictureCache = cache();
  for (const PictureAsset* picture : pictures) {
    if (picture == nullptr) continue;
    const Key key = keyOf(*picture);
    if (pictureCache.decoded.count(key) != 0 || pictureCache.decoding.count(key) != 0) continue;
    pictureCache.decoding.emplace(
        key, std::async(std::launch::async, [picture] { return decodePicture(picture); }));
  }
}

QImage sharedPicture(const PictureAsset* picture) {
  if (picture == nullptr) return {};
  PictureCache& pictureCache = cache();
  const Key key = keyOf(*picture);
  auto it = pictureCache.decoded.find(key);
  if (it == pictureCache.decoded.end()) {
    QImage image;
    if (auto started = pictureCache.decoding.find(key); started != pictureCache.decoding.end()) {
      image = started->second.get();
      pictureCache.decoding.erase(started);
    } else {
      image = decodePicture(picture);
    }
    it = pictureCache.decoded.emplace(key, std::move(image)).first;
  }
  return it->second;
}

QImage smoothlyScaled(const QImage& image, QSize size) {
  if (image.isNull() || size.isEmpty()) return {};
  if (image.size() == size) return image;
  return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage sharedScaledPicture(const QImage& picture, QSize size) {
  if (picture.isNull() || size.isEmpty()) return {};
  if (picture.size() == size) return picture;
  QImage& kept = cache().scaled[picture.cacheKey()];
  if (kept.size() != size) kept = smoothlyScaled(picture, size);
  return kept;
}

}  // namespace orvandel
