// SPDX-License-Identifier: MIT
#include "bench/floor_win32/plain_win32_form.h"

#include <string>
#include <utility>
#include <vector>

#include "ui/win32/font_faces.h"
#include "ui/win32/picture_image.h"
#include "ui/win32/wide_text.h"

namespace orvandel::bench {

namespace {

// Opens a window from a definition with plain Win32 calls and takes it down again. A
// heap-allocated Form, reached through the window's user data, ties the two ends together: opening
// fills it with bitmaps, the window procedure paints the background from it, and
// destroyPlainWin32Form frees it. Fonts are kept apart in a cache that all forms share, so they
// outlive each window.
constexpr wchar_t kFormClass[] = L"PlainWin32Form";

// Owns the bitmaps of one window. The picture controls only borrow theirs, so the handles are kept
// here to be deleted at the end.
struct Form {
  HBITMAP background = nullptr;
  std::vector<HBITMAP> bitmaps;
};

LRESULT CALLBACK formProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null for the messages sent while CreateWindowExW is still running, since the pointer is stored
  // only afterwards; those go to the default handling.
  auto* form = reinterpret_cast<Form*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (message == WM_ERASEBKGND && form && form->background) {
    const auto dc = reinterpret_cast<HDC>(wParam);
    RECT client;
    GetClientRect(hwnd, &client);
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, form->background);
    BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
    // The bitmap has to leave the memory DC before that is deleted; DeleteObject fails on a bitmap
    // still selected into a DC.
    SelectObject(memory, old);
    DeleteDC(memory);
    // Nonzero tells Windows that the background is erased, so the class brush does not paint over
    // the picture.
    return 1;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

const wchar_t* registeredClass() {
  // The static runs the registration once per process; registering the same class name again would
  // fail.
  static const bool registered = [] {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = formProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    // A system colour used as a class brush is given as its index plus one.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kFormClass;
    return RegisterClassW(&windowClass) != 0;
  }();
  return registered ? kFormClass : nullptr;
}

// A control's font is part of its definition: the one GDI font per face and
// size that the definitions ask for, made once, as the binding makes its
// own. At 96 DPI, where the bench runs, unscaled sizes are the binding's.
HFONT fontOf(const FontSpec& spec) {
  // Searched in order, and never emptied: controls of later forms reuse the handles, so closing a
  // form must not delete them. There is no lock, so calls belong on one thread.
  static std::vector<std::pair<FontSpec, HFONT>> fonts;
  for (const auto& [known, font] : fonts) {
    if (known == spec) return font;
  }
  const LOGFONTW description = orvandel::win32::logicalFontOf(spec, 96);
  HFONT font = CreateFontIndirectW(&description);
  fonts.emplace_back(spec, font);
  return font;
}

}  // namespace

HWND openPlainWin32Form(const WindowDefinition& definition) {
  using namespace orvandel::win32;
  HMENU menu = nullptr;
  if (!definition.menu.empty()) {
    menu = CreateMenu();
    HMENU dropDown = nullptr;
    for (const MenuItemDefinition& item : definition.menu) {
      const std::wstring text = wideText(item.text);
      if (item.level == 0) {
        dropDown = CreatePopupMenu();
        // The menu owns its attached drop-downs and the window owns the menu, so DestroyWindow
        // frees them all.
        AppendMenuW(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(dropDown), text.c_str());
      } else if (dropDown) {
        AppendMenuW(dropDown, MF_STRING, 1, text.c_str());
      }
    }
  }
  auto* form = new Form;
  const std::wstring title = wideText(definition.title);
  // The definition's width and height are the outer size, with caption and menu included. The
  // client area is smaller, which is why it is measured after creation.
  HWND hwnd = CreateWindowExW(
      0, registeredClass(), title.c_str(), WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
      (GetSystemMetrics(SM_CXSCREEN) - definition.width) / 2,
      (GetSystemMetrics(SM_CYSCREEN) - definition.height) / 2, definition.width, definition.height,
      nullptr, menu, GetModuleHandleW(nullptr), nullptr);
  // Has to happen before the window is shown, or the first erase would find no Form and paint no
  // picture.
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  RECT client;
  GetClientRect(hwnd, &client);
  if (definition.backgroundPicture) {
    if (const Pixels* pixels = decodedPicture(*definition.backgroundPicture)) {
      // Only the stretched mode scales to the client area; otherwise the bitmap keeps the
      // picture's own size. Scaling once here lets each erase be a plain copy.
      const bool stretched = definition.backgroundMode == BackgroundMode::Stretched;
      form->background = bitmapOf(scaled(*pixels, stretched ? client.right : pixels->width,
                                         stretched ? client.bottom : pixels->height));
    }
  }
  for (const ControlDefinition& control : definition.controls) {
    const std::wstring text = wideText(control.text);
    DWORD style = WS_CHILD | WS_VISIBLE;
    const wchar_t* windowClass = L"STATIC";
    switch (control.kind) {
      case ControlKind::EditBox:
        windowClass = L"EDIT";
        style |= WS_BORDER | (control.multiLine ? ES_MULTILINE : ES_AUTOHSCROLL);
        break;
      case ControlKind::Button: windowClass = L"BUTTON"; break;
      case ControlKind::Label: break;
      // Without this style the STATIC control would not display the bitmap sent by STM_SETIMAGE.
      case ControlKind::PictureBox: style |= SS_BITMAP; break;
    }
    HWND child = CreateWindowExW(0, windowClass,
                                 control.kind == ControlKind::PictureBox ? L"" : text.c_str(),
                                 style, control.left, control.top, control.width, control.height,
                                 hwnd, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (control.kind == ControlKind::PictureBox && control.picture) {
      if (const Pixels* pixels = decodedPicture(*control.picture)) {
        HBITMAP bitmap = bitmapOf(scaled(*pixels, control.width, control.height));
        form->bitmaps.push_back(bitmap);
        SendMessageW(child, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
      }
      continue;
    }
    // FALSE asks for no redraw, as the form is still hidden.
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(fontOf(control.font)), FALSE);
  }
  ShowWindow(hwnd, SW_SHOW);
  UpdateWindow(hwnd);
  return hwnd;
}

void destroyPlainWin32Form(HWND hwnd) {
  auto* form = reinterpret_cast<Form*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // The pointer is read before this call because the handle is invalid afterwards. The Form must
  // outlive the call too, since messages sent during destruction still reach formProcedure, and
  // the bitmaps stay in use until the controls are gone.
  DestroyWindow(hwnd);
  if (!form) return;
  if (form->background) DeleteObject(form->background);
  for (HBITMAP bitmap : form->bitmaps) DeleteObject(bitmap);
  delete form;
}

}  // namespace orvandel::bench
