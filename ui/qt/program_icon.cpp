// SPDX-License-Identifier: MIT
#include "program_icon.h"

#include <QPixmap>

#include "ui/model/picture_asset.h"

namespace orvandel {

QIcon programIcon() {
  QIcon icon;
  for (const IconImage& image : ProgramIcon.images) {
    QPixmap pixmap;
    if (pixmap.loadFromData(image.png.data(), static_cast<uint>(image.png.size()), "PNG")) {
      icon.addPixmap(pixmap);
    }
  }
  return icon;
}

}  // namespace orvandel
