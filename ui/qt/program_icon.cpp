// SPDX-License-Identifier: MIT
#include "ui/qt/program_icon.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QVariant>

#include "assets/program_icon_asset.h"

namespace orvandel {

namespace {

// Where the application keeps the decoded icon; it goes with the application.
constexpr char kKeptIcon[] = "orvandelProgramIcon";

QIcon decodeIcon() {
  QIcon icon;
  for (const IconImage& image : ProgramIcon.images) {
    QPixmap pixmap;
    if (pixmap.loadFromData(image.png.data(), static_cast<uint>(image.png.size()), "PNG")) {
      icon.addPixmap(pixmap);
    }
  }
  return icon;
}

}  // namespace

QIcon programIcon() {
  // Every window shows the same icon: decoding its five PNG files at each
  // opening cost about a millisecond.
  QCoreApplication* application = QCoreApplication::instance();
  if (application == nullptr) return decodeIcon();
  const QVariant kept = application->property(kKeptIcon);
  if (kept.canConvert<QIcon>()) return kept.value<QIcon>();
  const QIcon icon = decodeIcon();
  application->setProperty(kKeptIcon, QVariant::fromValue(icon));
  return icon;
}

}  // namespace orvandel
