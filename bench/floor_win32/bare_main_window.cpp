// SPDX-License-Identifier: MIT
// The floor of the cold start on Windows: the least Win32 program that shows
// what the main window shows, a 582 × 460 window with the six menu titles
// and the main background picture, decoded by Windows Imaging Component and
// stretched over the client area. It builds nothing from a window definition.
#include <windows.h>

#include <objbase.h>

#include "assets/picture_asset.h"
#include "ui/win32/picture_image.h"

namespace {

HBITMAP picture = nullptr;

LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND: {
      const auto dc = reinterpret_cast<HDC>(wParam);
      RECT client;
      GetClientRect(hwnd, &client);
      HDC memory = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(memory, picture);
      BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
      SelectObject(memory, old);
      DeleteDC(memory);
      return 1;
    }
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);  // for Windows Imaging Component
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = L"BareMainWindow";
  RegisterClassW(&windowClass);

  HMENU menu = CreateMenu();
  for (const wchar_t* title : {L"实用水力学公式法", L"道不松公式法", L"铁科院曹瑞章公式法",
                               L"新正交桥壅水公式法", L"公式介绍", L"关于"}) {
    HMENU dropDown = CreatePopupMenu();
    AppendMenuW(dropDown, MF_STRING, 1, L"…");
    AppendMenuW(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(dropDown), title);
  }
  const int width = 582, height = 460;
  HWND hwnd = CreateWindowExW(WS_EX_CLIENTEDGE, windowClass.lpszClassName, L"Floor",
                              WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                              (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                              (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, nullptr,
                              menu, instance, nullptr);
  RECT client;
  GetClientRect(hwnd, &client);
  using namespace orvandel::win32;
  if (const Pixels* pixels = decodedPicture(orvandel::MainBackgroundPicture)) {
    picture = bitmapOf(scaled(*pixels, client.right, client.bottom));
  }
  ShowWindow(hwnd, SW_SHOWNORMAL);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
