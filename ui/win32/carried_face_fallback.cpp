// SPDX-License-Identifier: MIT
#include "ui/win32/carried_face_fallback.h"

#include <commctrl.h>

#include <string>
#include <vector>

namespace orvandel::win32 {

namespace {

// Switches an edit box between two fonts, depending on whether the first can draw the whole text.
// useCarriedFace attaches a heap-allocated Faces pair to the box as subclass data, and
// boxProcedure owns that pair until the box is destroyed. The font is chosen anew after a
// successful WM_SETTEXT and whenever followText sends its registered message, which the parent has
// to ask for on EN_CHANGE.
constexpr UINT_PTR kSubclassId = 0x4F52;  // one subclass of this kind per box

// Asks a box's subclass to choose its font; other boxes ignore it.
UINT followTextMessage() {
  static const UINT message = RegisterWindowMessageW(L"Orvandel.FollowText");
  return message;
}

struct Faces {
  HFONT carried;
  HFONT fallback;
};

void applyFont(HWND box, const Faces& faces) {
  const int length = GetWindowTextLengthW(box);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  // GetWindowTextW returns the characters really copied, so this cuts off the terminator and any
  // excess in the length estimate.
  text.resize(static_cast<std::size_t>(GetWindowTextW(box, text.data(), length + 1)));
  HFONT wanted = fontHoldsText(faces.carried, text) ? faces.carried : faces.fallback;
  // A new font lays out every line again: only when it changes.
  if (reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)) != wanted) {
    SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(wanted), TRUE);
  }
}

// A multi-line EDIT control sends no EN_CHANGE for WM_SETTEXT.
LRESULT CALLBACK boxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR data) {
  auto* faces = reinterpret_cast<Faces*>(data);
  // WM_NCDESTROY is the box's last message: the subclass goes before its data is freed, and the
  // message still travels on.
  if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(box, boxProcedure, kSubclassId);
    delete faces;
    return DefSubclassProc(box, message, wParam, lParam);
  }
  if (message == followTextMessage()) {
    applyFont(box, *faces);
    return 0;
  }
  // The control has to store the new text first, because applyFont reads it back from the box.
  const LRESULT result = DefSubclassProc(box, message, wParam, lParam);
  if (message == WM_SETTEXT && result) applyFont(box, *faces);
  return result;
}

}  // namespace

bool fontHoldsText(HFONT font, std::wstring_view text) {
  std::wstring drawn;
  for (wchar_t c : text) {
    if (c >= L' ') drawn.push_back(c);
  }
  // Empty text, like a failed lookup below, counts as held, so the box stays in the carried face.
  if (drawn.empty()) return true;
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) return true;
  HGDIOBJ old = SelectObject(dc, font);
  std::vector<WORD> glyphs(drawn.size());
  const DWORD found = GetGlyphIndicesW(dc, drawn.c_str(), static_cast<int>(drawn.size()),
                                       glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
  SelectObject(dc, old);
  DeleteDC(dc);
  if (found == GDI_ERROR) return true;
  for (WORD glyph : glyphs) {
    if (glyph == 0xFFFF) return false;
  }
  return true;
}

void useCarriedFace(HWND box, HFONT carried, HFONT fallback) {
  auto* faces = new Faces{carried, fallback};
  // Without the subclass nobody would own the pair, so it is freed here and the box keeps the
  // carried face whatever its text.
  if (!SetWindowSubclass(box, boxProcedure, kSubclassId, reinterpret_cast<DWORD_PTR>(faces))) {
    delete faces;
    SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(carried), FALSE);
    return;
  }
  applyFont(box, *faces);
}

void followText(HWND box) { SendMessageW(box, followTextMessage(), 0, 0); }

}  // namespace orvandel::win32
