// SPDX-License-Identifier: MIT
// The picture box: a decoded picture inside a double 3-D frame.
#pragma once

#include <windows.h>

namespace orvandel::win32 {

inline constexpr wchar_t kPictureBoxClass[] = L"OrvandelPictureBox";
// The raised outer and sunken inner edge, two pixels each.
inline constexpr int kPictureFrame = 4;

void registerPictureBoxClass();

// The bitmap the box draws inside its frame; the box does not own it.
void showBitmap(HWND box, HBITMAP bitmap);

}  // namespace orvandel::win32
