// SPDX-License-Identifier: MIT
// Screenshots of the windows, as the screen shows them, and the pixels of
// a rectangle of the screen.
#pragma once

#include <windows.h>

#include <string>

namespace orvandel::e2e {

// Where the screenshots go; none are taken while it is empty.
extern std::wstring screenshotDir;

// Copies the screen's pixels in the rectangle into a DIB section of the
// given depth, rows bottom-up as BMP files store them, and hands its header
// and bits to use.
template <typename Use>
void withScreenPixels(int left, int top, int width, int height, WORD bitCount, Use use) {
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = bitCount;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, left, top, SRCCOPY);
  GdiFlush();
  use(info.bmiHeader, bits);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

// The screen's pixels under the window, as a 24-bit BMP file.
void screenshot(HWND window, const std::string& name);

}  // namespace orvandel::e2e
