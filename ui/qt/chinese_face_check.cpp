// SPDX-License-Identifier: MIT
#include "ui/qt/chinese_face_check.h"

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <initializer_list>

namespace orvandel {

// Builds a pattern of four sample characters and the language, lets fontconfig pick its best
// match, and tests that match for the characters; the warning is printed when the test fails.
bool anInstalledFaceCoversChinese() {
  FcCharSet* wanted = FcCharSetCreate();
  // 计算水位: the button's text and the commonest characters of the windows.
  for (FcChar32 character : {0x8BA1u, 0x7B97u, 0x6C34u, 0x4F4Du})
    FcCharSetAddChar(wanted, character);
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
  // Both substitutions have to run before FcFontMatch, which expects a completed pattern.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  bool covers = false;
  FcCharSet* has = nullptr;
  // A match alone proves nothing: fontconfig returns the nearest face even when it lacks the
  // characters.
  if (match != nullptr && FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch) {
    covers = FcCharSetIsSubset(wanted, has) != FcFalse;
  }
  // `has` points into the match, so the subset test comes before this.
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  FcCharSetDestroy(wanted);
  return covers;
}

void warnWhenNoFaceCoversChinese() {
  if (anInstalledFaceCoversChinese()) return;
  std::fputs(
      "orvandel: no installed font covers Chinese, so its texts show as boxes; "
      "install the package fonts-noto-cjk\n",
      stderr);
}

}  // namespace orvandel
