// SPDX-License-Identifier: MIT
#include "ui/qt/font_faces.h"

#include <QByteArray>

#include <fontconfig/fontconfig.h>

#include "ui/qt/running_hand_face.h"

namespace orvandel {

namespace {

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

// Whether fontconfig has a face of that very family. A look-up of the one
// name, without the toolkit's list of every installed font: the faces are
// chosen before the first window is laid out, and the toolkit reads that
// list only when it first lays out text.
bool installed(const QString& face) {
  const QByteArray name = face.toUtf8();
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
  const bool found = fonts != nullptr && fonts->nfont > 0;
  if (fonts != nullptr) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return found;
}

// The installed faces of `preferred` in its order, so that Qt never picks a
// Japanese or Korean face on its own. `registered` is a face the program
// registered itself, there whatever fontconfig says.
QStringList installed(const QStringList& preferred, const QString& registered = {}) {
  QStringList chosen;
  for (const QString& face : preferred) {
    if (chosen.contains(face, Qt::CaseInsensitive)) continue;
    if ((!registered.isEmpty() && face == registered) || installed(face)) chosen << face;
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

// The installed faces do not change while the program runs. Each list is
// made when a box first asks for it.
const QStringList& installedFaces(FontFace face) {
  switch (face) {
    case FontFace::UserInterface: {
      static const QStringList faces = installed(preferredFaces(FontFace::UserInterface));
      return faces;
    }
    case FontFace::SimplifiedChinese: {
      static const QStringList faces = installed(preferredFaces(FontFace::SimplifiedChinese));
      return faces;
    }
    case FontFace::RunningHand: break;
  }
  static const QStringList faces =
      installed(preferredFaces(FontFace::RunningHand), carriedRunningHandFamily());
  return faces;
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
