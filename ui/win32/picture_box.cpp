// SPDX-License-Identifier: MIT
#include "ui/win32/picture_box.h"

namespace orvandel::win32 {

namespace {

// Paints a framed picture from a bitmap handle kept in the window's user data. showBitmap stores
// that handle and WM_PAINT reads it, so a box without one shows just the frame and the face
// colour. registerPictureBoxClass has to run before the first box is created.
LRESULT CALLBACK pictureBoxProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    RECT r;
    GetClientRect(hwnd, &r);
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    // BF_ADJUST shrinks r by each edge drawn, so after both calls r.left is 4 and the bitmap
    // starts inside the frame.
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
    DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    if (auto bitmap = reinterpret_cast<HBITMAP>(GetWindowLongPtrW(hwnd, GWLP_USERDATA))) {
      HDC memory = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(memory, bitmap);
      BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, memory, 0, 0, SRCCOPY);
      // The bitmap must leave the memory context before it can be selected elsewhere or deleted.
      SelectObject(memory, old);
      DeleteDC(memory);
    }
    EndPaint(hwnd, &paint);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

void registerPictureBoxClass() {
  WNDCLASSEXW pictureClass{};
  pictureClass.cbSize = sizeof pictureClass;
  pictureClass.lpfnWndProc = pictureBoxProcedure;
  pictureClass.hInstance = GetModuleHandleW(nullptr);
  pictureClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  pictureClass.lpszClassName = kPictureBoxClass;
  RegisterClassExW(&pictureClass);
}

void showBitmap(HWND box, HBITMAP bitmap) {
  SetWindowLongPtrW(box, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(bitmap));
}

}  // namespace orvandel::win32
