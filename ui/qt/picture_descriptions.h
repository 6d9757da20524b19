// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "ui/model/picture_asset.h"

namespace orvandel {

// What a picture shows, for the accessibility tree.
QString pictureDescription(const PictureAsset* picture);

}  // namespace orvandel
