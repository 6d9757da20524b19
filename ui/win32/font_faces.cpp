// SPDX-License-Identifier: MIT
#include "ui/win32/font_faces.h"

#include "ui/win32/running_hand_face.h"

namespace orvandel::win32 {

LOGFONTW logicalFontOf(const FontSpec& spec, int dpi) { return logicalFontOf(spec, {dpi, 96}); }

LOGFONTW logicalFontOf(const FontSpec& spec, LayoutScale scale) {
  const int height = spec.pixelHeight > 0 ? scale.apply(spec.pixelHeight) : 0;
  LOGFONTW font{};
  if (spec.face == FontFace::UserInterface) {
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    if (spec.pixelHeight > 0) font.lfHeight = -height;
    return font;
  }
  // The default face of the GB2312 character set: no face name; the
  // running hand is the carried face where GDI took it. A negative height
  // asks for the character height, not the cell's.
  font.lfHeight = -height;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = GB2312_CHARSET;
  if (spec.face == FontFace::RunningHand) {
    if (const wchar_t* family = carriedRunningHandFamily()) {
      // By its name alone: the cut-down face claims the Latin character set only.
      lstrcpynW(font.lfFaceName, family, LF_FACESIZE);
      font.lfCharSet = DEFAULT_CHARSET;
    }
  }
  return font;
}

}  // namespace orvandel::win32
