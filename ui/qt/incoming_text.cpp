// SPDX-License-Identifier: MIT
#include "ui/qt/incoming_text.h"

#include <QMimeData>

namespace orvandel {

std::optional<QString> incomingText(const QMimeData* data) {
  // A file manager offers a dropped file's path as text too: a file is not
  // a text to type.
  if (data == nullptr || data->hasUrls() || !data->hasText()) return std::nullopt;
  QString text = data->text();
  if (text.isEmpty()) return std::nullopt;
  return text;
}

}  // namespace orvandel
