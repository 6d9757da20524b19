// SPDX-License-Identifier: MIT
#include "ui/win32/font_faces.h"

#include <gtest/gtest.h>

#include <string>

namespace orvandel::win32 {
namespace {

LOGFONTW stockUserInterfaceFont() {
  LOGFONTW font{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
  return font;
}

struct LogicalFontCase {
  const char* name;
  FontSpec spec;
  int dpi;
  LONG height;
  BYTE charSet;
};

// The Simplified Chinese face by character height (a negative height), no
// face name, scaled by dpi/96 rounded to nearest.
TEST(LogicalFont, SimplifiedChineseByCharacterHeightScaledByDpi) {
  const LogicalFontCase cases[] = {
      {"12 px at 96 DPI", {FontFace::SimplifiedChinese, 12}, 96, -12, GB2312_CHARSET},
      {"12 px at 144 DPI", {FontFace::SimplifiedChinese, 12}, 144, -18, GB2312_CHARSET},
      {"9 px at 120 DPI rounds 11.25 down",
       {FontFace::SimplifiedChinese, 9},
       120,
       -11,
       GB2312_CHARSET},
      {"10 px at 120 DPI rounds 12.5 up",
       {FontFace::SimplifiedChinese, 10},
       120,
       -13,
       GB2312_CHARSET},
      {"the default size", {FontFace::SimplifiedChinese, 0}, 144, 0, GB2312_CHARSET},
  };
  for (const LogicalFontCase& c : cases) {
    const LOGFONTW font = logicalFontOf(c.spec, c.dpi);
    EXPECT_EQ(font.lfHeight, c.height) << c.name;
    EXPECT_EQ(font.lfWeight, FW_NORMAL) << c.name;
    EXPECT_EQ(font.lfCharSet, c.charSet) << c.name;
    EXPECT_EQ(std::wstring(font.lfFaceName), L"") << c.name;
  }
}

// The user-interface face is the stock GUI font, its height replaced only
// when the definition gives one.
TEST(LogicalFont, UserInterfaceIsTheStockGuiFont) {
  const LOGFONTW stock = stockUserInterfaceFont();
  const LOGFONTW unsized = logicalFontOf({FontFace::UserInterface, 0}, 144);
  EXPECT_EQ(unsized.lfHeight, stock.lfHeight);
  EXPECT_EQ(std::wstring(unsized.lfFaceName), std::wstring(stock.lfFaceName));
  EXPECT_EQ(unsized.lfCharSet, stock.lfCharSet);
  const LOGFONTW sized = logicalFontOf({FontFace::UserInterface, 12}, 120);
  EXPECT_EQ(sized.lfHeight, -15);
  EXPECT_EQ(std::wstring(sized.lfFaceName), std::wstring(stock.lfFaceName));
  EXPECT_EQ(sized.lfWeight, stock.lfWeight);
}

// The running hand names the carried face, which GDI then picks by name.
TEST(LogicalFont, RunningHandIsTheCarriedFace) {
  const LOGFONTW font = logicalFontOf({FontFace::RunningHand, 16}, 96);
  EXPECT_EQ(font.lfHeight, -16);
  EXPECT_EQ(std::wstring(font.lfFaceName), L"Zhi Mang Xing");
  EXPECT_EQ(font.lfCharSet, DEFAULT_CHARSET);

  HFONT made = CreateFontIndirectW(&font);
  ASSERT_NE(made, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, made);
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(made);
  EXPECT_EQ(std::wstring(face), L"Zhi Mang Xing");
}

}  // namespace
}  // namespace orvandel::win32
