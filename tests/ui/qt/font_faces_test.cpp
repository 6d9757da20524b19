// SPDX-License-Identifier: MIT
// The faces the binding chooses by fontconfig's look-up of their names are
// the ones the toolkit's own list of installed fonts gives.
#include <QFontDatabase>
#include <QFontInfo>

#include "qt_window_test.h"
#include "ui/qt/font_faces.h"

namespace orvandel::testing {
namespace {

struct FaceRow {
  const char* name;
  FontFace face;
};

void PrintTo(const FaceRow& row, std::ostream* out) { *out << row.name; }

std::string joined(const QStringList& faces) {
  return faces.join(QStringLiteral(", ")).toStdString();
}

class FontFacesTest : public QtWindowTest, public ::testing::WithParamInterface<FaceRow> {};

TEST_P(FontFacesTest, AreTheInstalledPreferredFacesInOrder) {
  // Asking for the running hand registers the carried face first.
  const QStringList preferred = preferredFaces(GetParam().face);
  const QStringList families = QFontDatabase::families();
  QStringList expected;
  for (const QString& face : preferred) {
    if (families.contains(face, Qt::CaseInsensitive)) expected << face;
  }
  ASSERT_FALSE(expected.isEmpty()) << "no Simplified Chinese face installed";
  const QFont font = fontFor({GetParam().face, 16});
  EXPECT_EQ(joined(font.families()), joined(expected));
  // The first face is the one drawn, never a stand-in the toolkit picks.
  EXPECT_EQ(QFontInfo(font).family().toStdString(), expected.first().toStdString());
  EXPECT_EQ(QFontInfo(font).pixelSize(), 16);
}

TEST_P(FontFacesTest, NameNoJapaneseKoreanOrTraditionalFace) {
  for (const QString& face : preferredFaces(GetParam().face)) {
    for (const char* other : {" JP", " KR", " TC", " HK", "Japanese", "Korean"}) {
      EXPECT_FALSE(face.contains(QLatin1String(other))) << face.toStdString();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFace, FontFacesTest,
                         ::testing::Values(FaceRow{"UserInterface", FontFace::UserInterface},
                                           FaceRow{"SimplifiedChinese",
                                                   FontFace::SimplifiedChinese},
                                           FaceRow{"RunningHand", FontFace::RunningHand}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace orvandel::testing
