// SPDX-License-Identifier: MIT
#include "ui/qt/program_icon.h"

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QVariant>

#include <future>
#include <vector>

#include "assets/program_icon_asset.h"

namespace orvandel {

namespace {

// Where the application keeps the decoded icon; it goes with the application.
constexpr char kKeptIcon[] = "orvandelProgramIcon";

std::vector<QImage> decodeImages() {
  std::vector<QImage> images;
  for (const IconImage& image : ProgramIcon.images) {
    QImage decoded;
    if (decoded.loadFromData(image.png.data(), static_cast<int>(image.png.size()), "PNG")) {
      images.push_back(std::move(decoded));
    }
  }
  return images;
}

// Pixmaps belong to the user-interface thread: the icon is made there.
QIcon iconOf(std::vector<QImage> images) {
  QIcon icon;
  for (QImage& image : images) icon.addPixmap(QPixmap::fromImage(std::move(image)));
  return icon;
}

QIcon decodeIcon() { return iconOf(decodeImages()); }

std::future<std::vector<QImage>>& decodingImages() {
  static std::future<std::vector<QImage>> images;
  return images;
}

}  // namespace

void startDecodingProgramIcon() {
  QCoreApplication* application = QCoreApplication::instance();
  if (application == nullptr || application->property(kKeptIcon).canConvert<QIcon>()) return;
  if (!decodingImages().valid()) decodingImages() = std::async(std::launch::async, decodeImages);
}

QIcon programIcon() {
  // Every window shows the same icon: decoding its five PNG files at each
  // opening cost about a millisecond.
  QCoreApplication* application = QCoreApplication::instance();
  if (application == nullptr) return decodeIcon();
  const QVariant kept = application->property(kKeptIcon);
  if (kept.canConvert<QIcon>()) return kept.value<QIcon>();
  const QIcon icon = decodingImages().valid() ? iconOf(decodingImages().get()) : decodeIcon();
  application->setProperty(kKeptIcon, QVariant::fromValue(icon));
  return icon;
}

}  // namespace orvandel
