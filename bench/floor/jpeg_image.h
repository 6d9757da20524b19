// SPDX-License-Identifier: MIT
// The floors' picture decoder: libjpeg straight into a QImage, the least a
// Qt program can do to show a progressive JPEG held in memory.
#pragma once

#include <span>

#include <QImage>

namespace orvandel::bench {

QImage decodeJpegImage(std::span<const unsigned char> encoded);

}  // namespace orvandel::bench
