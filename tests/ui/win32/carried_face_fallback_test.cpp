// SPDX-License-Identifier: MIT
#include "ui/win32/carried_face_fallback.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ui/shell/about_window.h"
#include "ui/win32/font_faces.h"
#include "ui/win32/running_hand_face.h"
#include "ui/win32/wide_text.h"

namespace orvandel::win32 {
namespace {

// The fonts that the binding gives a box in the running hand and one in
// the default Chinese face, at the read-me box's height.
HFONT fontOf(FontFace face) {
  const LOGFONTW font = logicalFontOf({face, 16}, 96);
  return CreateFontIndirectW(&font);
}

class CarriedFaceFallback : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(carriedRunningHandFamily(), nullptr);
    carried_ = fontOf(FontFace::RunningHand);
    fallback_ = fontOf(FontFace::SimplifiedChinese);
  }
  void TearDown() override {
    DeleteObject(carried_);
    DeleteObject(fallback_);
  }
  HFONT carried_ = nullptr;
  HFONT fallback_ = nullptr;
};

TEST_F(CarriedFaceFallback, FaceHoldsTheReadMeText) {
  EXPECT_TRUE(fontHoldsText(carried_, wideText(shell::kReadMeText)));
}

TEST_F(CarriedFaceFallback, FaceHoldsEveryPrintableAsciiCharacter) {
  std::wstring ascii;
  for (wchar_t c = L' '; c <= L'~'; ++c) ascii.push_back(c);
  EXPECT_TRUE(fontHoldsText(carried_, ascii));
}

struct Missing {
  const char* name;
  const wchar_t* text;
  friend void PrintTo(const Missing& row, std::ostream* out) { *out << row.name; }
};

class CharacterOutsideTheFace : public CarriedFaceFallback,
                                public ::testing::WithParamInterface<Missing> {};

TEST_P(CharacterOutsideTheFace, IsMissingFromIt) {
  EXPECT_FALSE(fontHoldsText(carried_, GetParam().text));
  // Also among the read-me text's characters.
  EXPECT_FALSE(fontHoldsText(carried_, wideText(shell::kReadMeText) + GetParam().text));
  EXPECT_TRUE(fontHoldsText(fallback_, GetParam().text)) << "the fallback draws it";
}

INSTANTIATE_TEST_SUITE_P(Rows, CharacterOutsideTheFace,
                         ::testing::Values(Missing{"ChineseCharacter", L"高"},
                                           Missing{"FullWidthDigit", L"１"},
                                           Missing{"FullWidthExclamationMark", L"！"},
                                           Missing{"FullWidthLetter", L"Ｑ"}),
                         [](const auto& row) { return std::string(row.param.name); });

// An EDIT control set up by useCarriedFace. Without a display it can only
// be a message-only window, whose change notifications go to no window of
// the test: each edit calls followText as the binding's window does on
// EN_CHANGE.
class CarriedFaceBox : public CarriedFaceFallback {
 protected:
  void SetUp() override {
    CarriedFaceFallback::SetUp();
    box_ = CreateWindowExW(0, L"EDIT", readMe_.c_str(), ES_MULTILINE | ES_WANTRETURN, 0, 0, 380,
                           250, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(box_, nullptr) << "CreateWindowExW failed with error " << GetLastError();
    useCarriedFace(box_, carried_, fallback_);
  }
  void TearDown() override {
    if (box_) DestroyWindow(box_);
    CarriedFaceFallback::TearDown();
  }
  HFONT font() const { return reinterpret_cast<HFONT>(SendMessageW(box_, WM_GETFONT, 0, 0)); }
  void typeAtEnd(const wchar_t* text) {
    SendMessageW(box_, EM_SETSEL, readMe_.size(), readMe_.size());
    SendMessageW(box_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
    followText(box_);
  }

  const std::wstring readMe_ = wideText(shell::kReadMeText);
  HWND box_ = nullptr;
};

TEST_F(CarriedFaceBox, ReadMeTextShowsInTheCarriedFace) { EXPECT_EQ(font(), carried_); }

TEST_F(CarriedFaceBox, TypedCharacterOutsideTheFaceTurnsToTheFallbackAndBack) {
  typeAtEnd(L"高度１");
  EXPECT_EQ(font(), fallback_);
  SendMessageW(box_, EM_SETSEL, readMe_.size(), -1);
  SendMessageW(box_, WM_CLEAR, 0, 0);
  followText(box_);
  EXPECT_EQ(font(), carried_);
}

TEST_F(CarriedFaceBox, TypedCharacterInsideTheFaceKeepsIt) {
  typeAtEnd(L"QQ 12345");
  EXPECT_EQ(font(), carried_);
}

TEST_F(CarriedFaceBox, TextSetByTheProgramChoosesTheFontToo) {
  // A multi-line EDIT control sends no EN_CHANGE for WM_SETTEXT.
  SetWindowTextW(box_, L"壅水高度");
  EXPECT_EQ(font(), fallback_);
  SetWindowTextW(box_, readMe_.c_str());
  EXPECT_EQ(font(), carried_);
}

}  // namespace
}  // namespace orvandel::win32
