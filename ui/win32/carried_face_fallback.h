// SPDX-License-Identifier: MIT
// A box in the carried running-hand face, which holds the read-me text's
// characters alone. A classic EDIT control draws the characters that a
// private face lacks as empty boxes, since GDI links no other face to it;
// so while the box's text holds such a character the whole box shows in
// the fallback font, and in the carried face again once it no longer does.
#pragma once

#include <windows.h>

#include <string_view>

namespace orvandel::win32 {

// True when the font has a glyph for every character of the text that an
// edit box draws (line breaks and tabs aside).
bool fontHoldsText(HFONT font, std::wstring_view text);

// Sets the box's font to the carried face, or to the fallback while its
// text needs it, and keeps it so when the text is set (WM_SETTEXT). Both
// fonts outlive the box.
void useCarriedFace(HWND box, HFONT carried, HFONT fallback);

// After an EN_CHANGE from the box: the font its text needs. Does nothing
// for a box that useCarriedFace did not set up.
void followText(HWND box);

}  // namespace orvandel::win32
