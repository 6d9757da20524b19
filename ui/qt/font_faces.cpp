// SPDX-License-Identifier: MIT
#include "ui/qt/font_faces.h"

#include <QFontDatabase>
#include <QStringList>

namespace orvandel {

namespace {

// Character height of the user-interface font where a definition sets none.
constexpr int kUserInterfacePixels = 12;

const QStringList& sansFaces() {
  static const QStringList faces{"Noto Sans CJK SC", "Source Han Sans SC", "Noto Sans SC",
                                 "WenQuanYi Micro Hei", "WenQuanYi Zen Hei"};
  return faces;
}

// A Song face, as the default face of the Simplified Chinese character set.
const QStringList& songFaces() {
  static const QStringList faces{"Noto Serif CJK SC", "Source Han Serif SC", "Noto Serif SC",
                                 "AR PL UMing CN"};
  return faces;
}

const QStringList& runningHandFaces() {
  static const QStringList faces{"Zhi Mang Xing", "Long Cang", "Ma Shan Zheng", "AR PL UKai CN",
                                 "LXGW WenKai"};
  return faces;
}

// The installed faces of `wanted` in its order, then `fallback`'s, so that
// Qt never picks a Japanese or Korean face on its own.
QStringList installed(const QStringList& wanted, const QStringList& fallback) {
  const QStringList families = QFontDatabase::families();
  QStringList chosen;
  for (const QStringList* list : {&wanted, &fallback}) {
    for (const QString& face : *list) {
      if (families.contains(face, Qt::CaseInsensitive) && !chosen.contains(face)) {
        chosen << face;
      }
    }
  }
  if (chosen.isEmpty()) chosen = wanted;
  return chosen;
}

QFont withFaces(const QStringList& faces, int pixels) {
  QFont font;
  font.setFamilies(faces);
  font.setPixelSize(pixels);
  font.setWeight(QFont::Normal);
  font.setItalic(false);
  return font;
}

// The installed faces do not change while the program runs.
const QStringList& userInterfaceFaces() {
  static const QStringList faces = installed(sansFaces(), songFaces());
  return faces;
}

const QStringList& simplifiedChineseFaces() {
  static const QStringList faces = installed(songFaces(), sansFaces());
  return faces;
}

const QStringList& brushFaces() {
  static const QStringList faces = installed(runningHandFaces(), songFaces());
  return faces;
}

}  // namespace

QFont userInterfaceFont() { return withFaces(userInterfaceFaces(), kUserInterfacePixels); }

QFont fontFor(FontSpec spec) {
  const int pixels = spec.pixelHeight > 0 ? spec.pixelHeight : kUserInterfacePixels;
  switch (spec.face) {
    case FontFace::UserInterface: return withFaces(userInterfaceFaces(), pixels);
    case FontFace::SimplifiedChinese: return withFaces(simplifiedChineseFaces(), pixels);
    case FontFace::RunningHand: return withFaces(brushFaces(), pixels);
  }
  return userInterfaceFont();
}

}  // namespace orvandel
