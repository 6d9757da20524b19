// SPDX-License-Identifier: MIT
#include "ui/win32/top_level_window.h"

#include <string>

#include "ui/win32/accessible_names.h"
#include "ui/win32/carried_face_fallback.h"
#include "ui/win32/picture_box.h"
#include "ui/win32/picture_image.h"
#include "ui/win32/program_icon.h"
#include "ui/win32/wide_text.h"

namespace orvandel::win32 {

namespace {

// Builds the native window for a WindowDefinition and paints its background. registerWindowClasses
// must run first, since createTopLevelWindow creates windows of those classes. It makes the menu,
// the frame, the background bitmap and then the controls, and records child handles and bitmaps in
// the Win32Window. The handles stand in the same order as the definition's controls, which
// controlAt relies on; the bitmaps live until the Win32Window is destroyed.
DWORD styleOf(const ControlDefinition& control) {
  DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  if (!control.enabled) style |= WS_DISABLED;
  switch (control.kind) {
    case ControlKind::EditBox:
      style |= WS_TABSTOP | (control.alignment == TextAlignment::Centre ? ES_CENTER : ES_LEFT);
      if (control.multiLine) {
        // ES_WANTRETURN lets Enter start a new line in a dialog-style window instead of pressing
        // the default button.
        style |= ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL;
      } else {
        style |= ES_AUTOHSCROLL;
      }
      if (control.readOnly) style |= ES_READONLY;
      break;
    case ControlKind::Label: style |= SS_LEFTNOWORDWRAP | SS_CENTERIMAGE | SS_NOPREFIX; break;
    case ControlKind::Button: style |= WS_TABSTOP | BS_PUSHBUTTON; break;
    case ControlKind::PictureBox: break;
  }
  return style;
}

const wchar_t* classOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::EditBox: return L"EDIT";
    case ControlKind::Label: return L"STATIC";
    case ControlKind::Button: return L"BUTTON";
    case ControlKind::PictureBox: return kPictureBoxClass;
  }
  return L"STATIC";
}

// Turns the flat item list into a menu bar. A level 0 item opens a new drop-down, and items of
// other levels join the latest one; any that come before the first drop-down are left out.
HMENU menuOf(const WindowDefinition& definition) {
  if (definition.menu.empty()) return nullptr;
  HMENU menu = CreateMenu();
  HMENU dropDown = nullptr;
  for (std::size_t k = 0; k < definition.menu.size(); ++k) {
    const MenuItemDefinition& item = definition.menu[k];
    const std::wstring text = wideText(item.text);
    if (item.level == 0) {
      dropDown = CreatePopupMenu();
      AppendMenuW(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(dropDown), text.c_str());
    } else if (dropDown) {
      // The command identifier is the item's index plus one, so the item at index 1 sends 2 and
      // zero stays unused.
      AppendMenuW(dropDown, MF_STRING, k + 1, text.c_str());
    }
  }
  return menu;
}

}  // namespace

// The picture boxes hold the same bitmap handles without owning them, so they must not paint after
// this.
Win32Window::~Win32Window() {
  for (HBITMAP b : bitmaps) DeleteObject(b);
  if (background) DeleteObject(background);
}

// Gives nullptr for a window that is not a listed control. That includes a child still inside
// CreateWindowExW, which is listed only after the call returns.
const ControlDefinition* Win32Window::controlAt(HWND control) const {
  for (std::size_t k = 0; k < controls.size(); ++k) {
    if (controls[k] == control) return &definition->controls[k];
  }
  return nullptr;
}

void registerWindowClasses(WNDPROC procedure) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hIcon = programIcon(GetSystemMetrics(SM_CXICON));
  windowClass.hIconSm = programIcon(GetSystemMetrics(SM_CXSMICON));
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  // A class background given as a system colour has to be the colour's index plus one.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kWindowClass;
  RegisterClassExW(&windowClass);
  registerPictureBoxClass();
}

bool createTopLevelWindow(Win32Window& window, const WindowDefinition& definition,
                          const Placement& placement, HWND owner,
                          const std::function<HFONT(const FontSpec&)>& fontOf) {
  const LayoutScale scale = placement.scale;
  HMENU menu = menuOf(definition);
  // WS_CLIPCHILDREN keeps the background from being painted over the controls. WS_VISIBLE is left
  // out, so the caller decides when to show the window.
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
  const DWORD exStyle = definition.sunkenClientEdge ? WS_EX_CLIENTEDGE : 0;
  const std::wstring title = wideText(definition.title);
  HWND hwnd = CreateWindowExW(exStyle, kWindowClass, title.c_str(), style, placement.left,
                              placement.top, placement.width, placement.height, owner, menu,
                              GetModuleHandleW(nullptr), &window);
  if (!hwnd) {
    // A menu is destroyed along with its window, but here there is no window to take it.
    if (menu) DestroyMenu(menu);
    return false;
  }
  // Exactly the outer size asked for, also past the screen's edges
  // (WM_GETMINMAXINFO lets it).
  RECT outer;
  GetWindowRect(hwnd, &outer);
  if (outer.right - outer.left != placement.width || outer.bottom - outer.top != placement.height ||
      outer.left != placement.left || outer.top != placement.top) {
    SetWindowPos(hwnd, nullptr, placement.left, placement.top, placement.width, placement.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }

  // Measured after the size correction above, because a stretched background is made to fit this
  // rectangle once.
  RECT client;
  GetClientRect(hwnd, &client);
  if (definition.backgroundPicture) {
    if (const Pixels* pixels = decodedPicture(*definition.backgroundPicture)) {
      const bool stretched = definition.backgroundMode == BackgroundMode::Stretched;
      // A stretched picture takes the client's size; a tiled one keeps its own size times the
      // layout scale, so 100 pixels at a scale of 3/2 give tiles of 150.
      window.background =
          bitmapOf(scaled(*pixels, stretched ? client.right : scale.apply(pixels->width),
                          stretched ? client.bottom : scale.apply(pixels->height)));
    }
  }

  // Created in definition order: each new child goes below the ones
  // before it, so the first control lies on top.
  for (std::size_t k = 0; k < definition.controls.size(); ++k) {
    const ControlDefinition& control = definition.controls[k];
    const std::wstring text = wideText(control.text);
    const DWORD controlExStyle = control.kind == ControlKind::EditBox ? WS_EX_CLIENTEDGE : 0;
    // For a child window the menu argument is its control identifier, here the index in the
    // definition.
    HWND child =
        CreateWindowExW(controlExStyle, classOf(control.kind),
                        control.kind == ControlKind::PictureBox ? L"" : text.c_str(),
                        styleOf(control), scale.apply(control.left), scale.apply(control.top),
                        scale.apply(control.width), scale.apply(control.height), hwnd,
                        reinterpret_cast<HMENU>(k), GetModuleHandleW(nullptr), nullptr);
    if (!child) {
      // Destroying the parent takes the menu and the children made so far with it; bitmaps already
      // recorded are left to the destructor of Win32Window.
      DestroyWindow(hwnd);
      return false;
    }
    // Every kind of control is recorded before the branches below can skip ahead, or later indices
    // would no longer match the definition.
    window.controls.push_back(child);
    if (control.kind == ControlKind::PictureBox) {
      const Pixels* pixels = control.picture ? decodedPicture(*control.picture) : nullptr;
      // The frame is not scaled: a box 100 pixels wide after scaling leaves 92 for the picture,
      // and one of 8 or less gets no bitmap.
      const int inner = 2 * kPictureFrame;
      const int w = scale.apply(control.width) - inner;
      const int h = scale.apply(control.height) - inner;
      if (pixels && w > 0 && h > 0) {
        HBITMAP bitmap = bitmapOf(scaled(*pixels, w, h));
        window.bitmaps.push_back(bitmap);
        showBitmap(child, bitmap);
      }
      continue;
    }
    if (control.kind == ControlKind::EditBox) {
      // No length limit: the EDIT control's default stops at 32 767 characters.
      SendMessageW(child, EM_SETLIMITTEXT, 0, 0);
      setAccessibleName(child, accessibleNameOf(definition, control));
      if (control.font.face == FontFace::RunningHand) {
        useCarriedFace(child, fontOf(control.font),
                       fontOf({FontFace::SimplifiedChinese, control.font.pixelHeight}));
        // useCarriedFace has already chosen the font by the text; the WM_SETFONT below would put
        // the carried face back regardless.
        continue;
      }
    }
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(fontOf(control.font)), FALSE);
  }
  return true;
}

void eraseBackground(const Win32Window& window, HDC dc) {
  RECT client;
  GetClientRect(window.hwnd, &client);
  // The face colour goes down first and is all that shows when there is no background bitmap.
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  if (!window.background) return;
  BITMAP info;
  GetObjectW(window.background, sizeof info, &info);
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, window.background);
  // Stretched: one copy of the client's size; tiled: copies from the
  // top-left corner, cut off at the edges.
  for (int y = 0; y < client.bottom; y += info.bmHeight) {
    for (int x = 0; x < client.right; x += info.bmWidth) {
      BitBlt(dc, x, y, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
    }
  }
  // The background bitmap is used again at the next erase, so it is taken out before its context
  // is deleted.
  SelectObject(memory, old);
  DeleteDC(memory);
}

}  // namespace orvandel::win32
