// SPDX-License-Identifier: MIT
#include "ui/qt/running_hand_face.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QStringList>

#include <cstddef>

namespace orvandel::embedded {
extern const unsigned char zhi_mang_xing_readme_ttf[];
extern const std::size_t zhi_mang_xing_readme_ttf_size;
}  // namespace orvandel::embedded

namespace orvandel {

namespace {

QString registerCarriedFace() {
  // The bytes are constant data of the program: the toolkit reads them in place.
  const QByteArray bytes =
      QByteArray::fromRawData(reinterpret_cast<const char*>(embedded::zhi_mang_xing_readme_ttf),
                              static_cast<qsizetype>(embedded::zhi_mang_xing_readme_ttf_size));
  const int id = QFontDatabase::addApplicationFontFromData(bytes);
  if (id < 0) return {};
  const QStringList families = QFontDatabase::applicationFontFamilies(id);
  return families.isEmpty() ? QString() : families.first();
}

}  // namespace

QString carriedRunningHandFamily() {
  // Registered once per process, when the first box asks for the face.
  static const QString family = registerCarriedFace();
  return family;
}

}  // namespace orvandel
