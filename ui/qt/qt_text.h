// SPDX-License-Identifier: MIT
// Box texts are UTF-8 in the program and QString in the widgets.
#pragma once

#include <string>
#include <string_view>

#include <QString>

namespace orvandel {

inline QString toQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string toUtf8(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace orvandel
