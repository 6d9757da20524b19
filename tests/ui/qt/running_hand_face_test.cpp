// SPDX-License-Identifier: MIT
// The running-hand face that the program carries for the read-me window.
#include <QFontInfo>
#include <QRawFont>

#include "qt_window_test.h"
#include "ui/qt/multi_line_edit_box.h"
#include "ui/qt/running_hand_face.h"
#include "ui/shell/about_window.h"

namespace orvandel::testing {
namespace {

using RunningHandFaceTest = QtWindowTest;

TEST_F(RunningHandFaceTest, IsRegisteredFromMemory) {
  EXPECT_EQ(carriedRunningHandFamily(), QStringLiteral("Zhi Mang Xing"));
}

TEST_F(RunningHandFaceTest, ReadMeBoxShowsItAtSixteenPixels) {
  TopLevelWindow* window = open(WindowKey::AboutWindow);
  ASSERT_NE(window, nullptr);
  auto* box = control<MultiLineEditBox>(window, "编辑框1");
  ASSERT_NE(box, nullptr);
  const QFontInfo shown(box->font());
  EXPECT_EQ(shown.family(), QStringLiteral("Zhi Mang Xing"));
  EXPECT_EQ(shown.pixelSize(), 16);
  EXPECT_EQ(shown.weight(), QFont::Normal);
  EXPECT_FALSE(shown.italic());
}

// The face is cut down to the read-me text: a character missing from it
// would show in another face. Contact values other than the build's
// defaults need the face cut again (README.md, "Settings").
TEST_F(RunningHandFaceTest, HoldsEveryCharacterOfTheReadMeText) {
  QFont font(carriedRunningHandFamily());
  font.setPixelSize(16);
  const QRawFont raw = QRawFont::fromFont(font);
  ASSERT_TRUE(raw.isValid());
  ASSERT_EQ(raw.familyName(), QStringLiteral("Zhi Mang Xing"));
  QString missing;
  for (const char32_t c : toQString(shell::kReadMeText).toUcs4()) {
    if (c != U'\r' && c != U'\n' && !raw.supportsCharacter(c)) missing += QString::fromUcs4(&c, 1);
  }
  for (char32_t c = 0x20; c < 0x7f; ++c) {
    if (!raw.supportsCharacter(c)) missing += QChar(c);
  }
  EXPECT_TRUE(missing.isEmpty()) << "not in the carried face: " << missing.toStdString();
}

}  // namespace
}  // namespace orvandel::testing
