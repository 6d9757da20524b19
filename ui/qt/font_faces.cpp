// SPDX-License-Identifier: MIT
#include "ui/qt/font_faces.h"

#include <QFontDatabase>

#include "running_hand_face.h"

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

// Running hand (行书): the face the program carries, registered when the
// first box asks for it, that is when the read-me window first opens. The
// same face installed on the system serves where the carried one could not
// be registered.
QStringList runningHandFaces() {
  QStringList faces;
  if (const QString carried = carriedRunningHandFamily(); !carried.isEmpty()) faces << carried;
  if (!faces.contains(QStringLiteral("Zhi Mang Xing"))) faces << QStringLiteral("Zhi Mang Xing");
  return faces;
}

// The installed faces of `preferred` in its order, so that Qt never picks a
// Japanese or Korean face on its own.
QStringList installed(const QStringList& preferred) {
  const QStringList families = QFontDatabase::families();
  QStringList chosen;
  for (const QString& face : preferred) {
    if (families.contains(face, Qt::CaseInsensitive) && !chosen.contains(face)) chosen << face;
  }
  return chosen.isEmpty() ? preferred : chosen;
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
const QStringList& installedFaces(FontFace face) {
  static const QStringList userInterface = installed(preferredFaces(FontFace::UserInterface));
  static const QStringList simplifiedChinese =
      installed(preferredFaces(FontFace::SimplifiedChinese));
  switch (face) {
    case FontFace::UserInterface: return userInterface;
    case FontFace::SimplifiedChinese: return simplifiedChinese;
    case FontFace::RunningHand: break;
  }
  static const QStringList runningHand = installed(preferredFaces(FontFace::RunningHand));
  return runningHand;
}

}  // namespace

QStringList preferredFaces(FontFace face) {
  switch (face) {
    case FontFace::UserInterface: return sansFaces() + songFaces();
    case FontFace::SimplifiedChinese: return songFaces() + sansFaces();
    // Where the running hand lacks a character (text typed in), the
    // Simplified Chinese faces show it.
    case FontFace::RunningHand: return runningHandFaces() + songFaces() + sansFaces();
  }
  return sansFaces();
}

QFont userInterfaceFont() { return fontFor({FontFace::UserInterface, 0}); }

QFont fontFor(FontSpec spec) {
  const int pixels = spec.pixelHeight > 0 ? spec.pixelHeight : kUserInterfacePixels;
  return withFaces(installedFaces(spec.face), pixels);
}

}  // namespace orvandel
