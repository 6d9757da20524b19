// SPDX-License-Identifier: MIT
#include "tests/windows/e2e/screenshots.h"

#include <cstdio>

#include "ui/win32/wide_text.h"

namespace orvandel::e2e {

using win32::wideText;

std::wstring screenshotDir;

void screenshot(HWND window, const std::string& name) {
  if (screenshotDir.empty()) return;
  Sleep(300);  // the last repaint after the input
  RECT r;
  GetWindowRect(window, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  withScreenPixels(r.left, r.top, w, h, 24, [&](const BITMAPINFOHEADER& header, const void* bits) {
    // Each BMP row is padded to a multiple of four bytes: a width of 5 gives 15 bytes of pixels
    // and a stride of (15 + 3) & ~3 = 16.
    const DWORD stride = static_cast<DWORD>((w * 3 + 3) & ~3);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    // The pixels follow the two headers directly, as a 24-bit bitmap needs no colour table. The
    // rows are written as the DIB section holds them, padding included.
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + stride * static_cast<DWORD>(h);
    const std::wstring path = screenshotDir + L"\\" + wideText(name) + L".bmp";
    if (FILE* out = _wfopen(path.c_str(), L"wb")) {
      std::fwrite(&file, sizeof file, 1, out);
      std::fwrite(&header, sizeof header, 1, out);
      std::fwrite(bits, stride, static_cast<std::size_t>(h), out);
      std::fclose(out);
    }
  });
}

}  // namespace orvandel::e2e
