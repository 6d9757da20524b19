// SPDX-License-Identifier: MIT
#include "ui/win32/win32_window_system.h"

#include <objbase.h>

#include <algorithm>

#include "ui/model/caption_pairing.h"
#include "ui/model/tab_order.h"
#include "ui/win32/accessible_names.h"
#include "ui/win32/carried_face_fallback.h"
#include "ui/win32/logical_font.h"
#include "ui/win32/message_box.h"
#include "ui/win32/picture_pixels.h"
#include "ui/win32/wide_text.h"

namespace orvandel::win32 {

namespace {

constexpr wchar_t kWindowClass[] = L"OrvandelWindow";
constexpr wchar_t kPictureBoxClass[] = L"OrvandelPictureBox";
constexpr int kProgramIconResource = 1;

COLORREF colourOf(Rgb rgb) { return RGB(rgb.red, rgb.green, rgb.blue); }
constexpr COLORREF kBlackText = RGB(0, 0, 0);

// The double 3-D frame of a picture box: a raised outer and a sunken
// inner edge, two pixels each.
constexpr int kPictureFrame = 4;

LRESULT CALLBACK pictureBoxProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    RECT r;
    GetClientRect(hwnd, &r);
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
    DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    if (auto bitmap = reinterpret_cast<HBITMAP>(GetWindowLongPtrW(hwnd, GWLP_USERDATA))) {
      HDC memory = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(memory, bitmap);
      BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, memory, 0, 0, SRCCOPY);
      SelectObject(memory, old);
      DeleteDC(memory);
    }
    EndPaint(hwnd, &paint);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

HICON programIcon(int size) {
  return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr),
                                       MAKEINTRESOURCEW(kProgramIconResource), IMAGE_ICON, size,
                                       size, LR_DEFAULTCOLOR | LR_SHARED));
}

}  // namespace

LRESULT CALLBACK topLevelProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

struct Win32WindowSystem::Instance {
  Win32WindowSystem* system;
  WindowKey key;
  const WindowDefinition* definition;
  HWND hwnd = nullptr;
  bool modal = false;
  std::vector<HWND> controls;      // by index in the definition
  std::vector<HWND> disabledByMe;  // windows that were enabled before
  std::vector<HBITMAP> bitmaps;
  HBITMAP background = nullptr;  // the client area's picture, scaled or natural

  ~Instance() {
    for (HBITMAP b : bitmaps) DeleteObject(b);
    if (background) DeleteObject(background);
  }

  int scale(int pixels) const { return MulDiv(pixels, system->dpi_, 96); }

  const ControlDefinition* controlAt(HWND control) const {
    for (std::size_t k = 0; k < controls.size(); ++k) {
      if (controls[k] == control) return &definition->controls[k];
    }
    return nullptr;
  }
};

Win32WindowSystem::Win32WindowSystem(WindowLookup lookup) : lookup_(std::move(lookup)) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  HDC screen = GetDC(nullptr);
  dpi_ = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);

  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = topLevelProcedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hIcon = programIcon(GetSystemMetrics(SM_CXICON));
  windowClass.hIconSm = programIcon(GetSystemMetrics(SM_CXSMICON));
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kWindowClass;
  RegisterClassExW(&windowClass);

  WNDCLASSEXW pictureClass{};
  pictureClass.cbSize = sizeof pictureClass;
  pictureClass.lpfnWndProc = pictureBoxProcedure;
  pictureClass.hInstance = GetModuleHandleW(nullptr);
  pictureClass.hCursor = windowClass.hCursor;
  pictureClass.lpszClassName = kPictureBoxClass;
  RegisterClassExW(&pictureClass);
}

Win32WindowSystem::~Win32WindowSystem() {
  while (!open_.empty()) DestroyWindow(open_.back()->hwnd);
  for (const auto& [spec, font] : fonts_) DeleteObject(font);
  if (whiteBrush_) DeleteObject(whiteBrush_);
  if (silverBrush_) DeleteObject(silverBrush_);
  CoUninitialize();
}

Win32WindowSystem::Instance* Win32WindowSystem::find(WindowKey key) const {
  for (const auto& instance : open_) {
    if (instance->key == key) return instance.get();
  }
  return nullptr;
}

namespace {

DWORD styleOf(const ControlDefinition& control) {
  DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  if (!control.enabled) style |= WS_DISABLED;
  switch (control.kind) {
    case ControlKind::EditBox:
      style |= WS_TABSTOP | (control.alignment == TextAlignment::Centre ? ES_CENTER : ES_LEFT);
      if (control.multiLine) {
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

}  // namespace

HFONT Win32WindowSystem::sharedFont(const FontSpec& spec) {
  for (const auto& [known, font] : fonts_) {
    if (known == spec) return font;
  }
  const LOGFONTW description = logicalFontOf(spec, dpi_);
  HFONT font = CreateFontIndirectW(&description);
  fonts_.emplace_back(spec, font);
  return font;
}

Win32WindowSystem::Instance* Win32WindowSystem::create(WindowKey key, bool modal) {
  if (Instance* existing = find(key)) {
    if (IsIconic(existing->hwnd)) ShowWindow(existing->hwnd, SW_RESTORE);
    SetForegroundWindow(existing->hwnd);
    return existing;
  }
  const WindowDefinition& definition = lookup_(key);
  auto instance = std::make_unique<Instance>();
  instance->system = this;
  instance->key = key;
  instance->definition = &definition;
  instance->modal = modal;
  if (!whiteBrush_) whiteBrush_ = CreateSolidBrush(colourOf(kWhite));
  if (!silverBrush_) silverBrush_ = CreateSolidBrush(colourOf(kSilver));

  HMENU menu = nullptr;
  if (!definition.menu.empty()) {
    menu = CreateMenu();
    HMENU dropDown = nullptr;
    for (std::size_t k = 0; k < definition.menu.size(); ++k) {
      const MenuItemDefinition& item = definition.menu[k];
      const std::wstring text = wideText(item.text);
      if (item.level == 0) {
        dropDown = CreatePopupMenu();
        AppendMenuW(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(dropDown), text.c_str());
      } else if (dropDown) {
        AppendMenuW(dropDown, MF_STRING, k + 1, text.c_str());
      }
    }
  }

  // The outer size, scaled, centred on the whole screen by that size.
  const int width = instance->scale(definition.width);
  const int height = instance->scale(definition.height);
  const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  // A modal window is owned by the window that opened it: no taskbar entry
  // of its own, and it stays above its owner.
  HWND owner = nullptr;
  if (modal && !open_.empty()) owner = open_.back()->hwnd;
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
  const DWORD exStyle = definition.sunkenClientEdge ? WS_EX_CLIENTEDGE : 0;
  Instance* raw = instance.get();
  open_.push_back(std::move(instance));
  const std::wstring title = wideText(definition.title);
  HWND hwnd = CreateWindowExW(exStyle, kWindowClass, title.c_str(), style, left, top, width, height,
                              owner, menu, GetModuleHandleW(nullptr), raw);
  if (!hwnd) {
    if (menu) DestroyMenu(menu);
    open_.pop_back();
    return nullptr;
  }
  RECT outer;
  GetWindowRect(hwnd, &outer);
  if (outer.right - outer.left != width || outer.bottom - outer.top != height) {
    SetWindowPos(hwnd, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  }

  RECT client;
  GetClientRect(hwnd, &client);
  if (definition.backgroundPicture) {
    if (const Pixels* pixels = decodedPicture(*definition.backgroundPicture)) {
      const bool stretched = definition.backgroundMode == BackgroundMode::Stretched;
      raw->background =
          bitmapOf(scaled(*pixels, stretched ? client.right : raw->scale(pixels->width),
                          stretched ? client.bottom : raw->scale(pixels->height)));
    }
  }

  // Created in definition order: each new child goes below the ones
  // before it, so the first control lies on top.
  for (std::size_t k = 0; k < definition.controls.size(); ++k) {
    const ControlDefinition& control = definition.controls[k];
    const std::wstring text = wideText(control.text);
    const DWORD controlExStyle = control.kind == ControlKind::EditBox ? WS_EX_CLIENTEDGE : 0;
    HWND child =
        CreateWindowExW(controlExStyle, classOf(control.kind),
                        control.kind == ControlKind::PictureBox ? L"" : text.c_str(),
                        styleOf(control), raw->scale(control.left), raw->scale(control.top),
                        raw->scale(control.width), raw->scale(control.height), hwnd,
                        reinterpret_cast<HMENU>(k), GetModuleHandleW(nullptr), nullptr);
    if (!child) {
      DestroyWindow(hwnd);
      return nullptr;
    }
    raw->controls.push_back(child);
    if (control.kind == ControlKind::PictureBox) {
      const Pixels* pixels = control.picture ? decodedPicture(*control.picture) : nullptr;
      const int inner = 2 * kPictureFrame;
      const int w = raw->scale(control.width) - inner;
      const int h = raw->scale(control.height) - inner;
      if (pixels && w > 0 && h > 0) {
        HBITMAP bitmap = bitmapOf(scaled(*pixels, w, h));
        raw->bitmaps.push_back(bitmap);
        SetWindowLongPtrW(child, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(bitmap));
      }
      continue;
    }
    if (control.kind == ControlKind::EditBox) {
      // No length limit: the EDIT control's default stops at 32 767 characters.
      SendMessageW(child, EM_SETLIMITTEXT, 0, 0);
      if (const ControlDefinition* caption = captionLabelOf(definition, control)) {
        setAccessibleName(child, caption->text);
      }
    }
    if (control.kind == ControlKind::EditBox && control.font.face == FontFace::RunningHand) {
      useCarriedFace(child, sharedFont(control.font),
                     sharedFont({FontFace::SimplifiedChinese, control.font.pixelHeight}));
      continue;
    }
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(sharedFont(control.font)), FALSE);
  }

  ShowWindow(hwnd, SW_SHOW);
  UpdateWindow(hwnd);
  return raw;
}

bool Win32WindowSystem::openWindow(WindowKey key) { return create(key, false) != nullptr; }

bool Win32WindowSystem::openModal(WindowKey key) {
  if (find(key)) return create(key, true) != nullptr;
  Instance* instance = create(key, true);
  if (!instance) return false;
  for (const auto& other : open_) {
    if (other.get() != instance && IsWindowEnabled(other->hwnd)) {
      EnableWindow(other->hwnd, FALSE);
      instance->disabledByMe.push_back(other->hwnd);
    }
  }
  SetForegroundWindow(instance->hwnd);
  MSG message;
  while (find(key) && !quitting_) {
    if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
      quitting_ = true;
      break;
    }
    dispatch(message);
  }
  return true;
}

void Win32WindowSystem::runEventLoop() {
  MSG message;
  while (!open_.empty() && !quitting_) {
    if (GetMessageW(&message, nullptr, 0, 0) <= 0) break;
    dispatch(message);
  }
}

void Win32WindowSystem::dispatch(MSG& message) {
  if (handleKey(message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

bool Win32WindowSystem::handleKey(const MSG& message) {
  if (message.message != WM_KEYDOWN && message.message != WM_CHAR) return false;
  HWND root = GetAncestor(message.hwnd, GA_ROOT);
  Instance* instance = nullptr;
  for (const auto& candidate : open_) {
    if (candidate->hwnd == root) instance = candidate.get();
  }
  if (!instance) return false;  // a message box runs its own keys
  const ControlDefinition* focused = instance->controlAt(message.hwnd);
  const bool multiLine = focused && focused->kind == ControlKind::EditBox && focused->multiLine;
  const auto key = message.wParam;
  if (message.message == WM_CHAR) {
    // Edit boxes would beep at these; the keys were handled on WM_KEYDOWN.
    return (key == VK_ESCAPE || key == VK_TAB || (key == VK_RETURN && !multiLine));
  }
  if (key == VK_ESCAPE) {
    PostMessageW(instance->hwnd, WM_CLOSE, 0, 0);
    return true;
  }
  if (key == VK_RETURN) return !multiLine;
  if (key != VK_TAB) return false;
  // Tab and Shift+Tab follow the window model's tab order, as in every
  // binding: the enabled tab stops top to bottom, left to right on a row.
  const auto& controls = instance->definition->controls;
  std::vector<std::size_t> order;
  for (const ControlDefinition* stop : tabOrder(*instance->definition)) {
    const auto k = static_cast<std::size_t>(stop - controls.data());
    if (k < instance->controls.size() && instance->controls[k] != nullptr) order.push_back(k);
  }
  if (order.empty()) return true;
  const bool backwards = GetKeyState(VK_SHIFT) < 0;
  std::size_t position = backwards ? 0 : order.size() - 1;
  for (std::size_t k = 0; k < order.size(); ++k) {
    if (instance->controls[order[k]] == message.hwnd) position = k;
  }
  const std::size_t next =
      backwards ? (position + order.size() - 1) % order.size() : (position + 1) % order.size();
  HWND target = instance->controls[order[next]];
  SetFocus(target);
  if (controls[order[next]].kind == ControlKind::EditBox) SendMessageW(target, EM_SETSEL, 0, -1);
  return true;
}

LRESULT CALLBACK topLevelProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    auto* instance = static_cast<Win32WindowSystem::Instance*>(create->lpCreateParams);
    instance->hwnd = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(instance));
  }
  auto* instance =
      reinterpret_cast<Win32WindowSystem::Instance*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!instance) return DefWindowProcW(hwnd, message, wParam, lParam);
  return instance->system->handle(*instance, message, wParam, lParam);
}

LRESULT Win32WindowSystem::handle(Instance& instance, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND hwnd = instance.hwnd;
  switch (message) {
    case WM_COMMAND: {
      if (HIWORD(wParam) == 0 && lParam == 0) {  // a menu command
        const std::size_t index = LOWORD(wParam);
        const auto& menu = instance.definition->menu;
        if (index >= 1 && index <= menu.size() && menu[index - 1].command) {
          menu[index - 1].command(*this);
        }
        return 0;
      }
      if (HIWORD(wParam) == EN_CHANGE && lParam != 0) {
        followText(reinterpret_cast<HWND>(lParam));
        return 0;
      }
      if (HIWORD(wParam) == BN_CLICKED && lParam != 0) {
        if (const ControlDefinition* c = instance.controlAt(reinterpret_cast<HWND>(lParam));
            c && c->kind == ControlKind::Button && c->onClick) {
          c->onClick(*this);
        }
        return 0;
      }
      break;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT: {
      // Labels on the face colour; edit boxes (disabled and read-only ones
      // ask through WM_CTLCOLORSTATIC) on their own white or silver.
      const auto dc = reinterpret_cast<HDC>(wParam);
      const ControlDefinition* c = instance.controlAt(reinterpret_cast<HWND>(lParam));
      if (!c) break;
      if (c->kind == ControlKind::EditBox) {
        const bool silver = c->background == kSilver;
        SetBkColor(dc, colourOf(c->background));
        if (IsWindowEnabled(reinterpret_cast<HWND>(lParam))) SetTextColor(dc, kBlackText);
        return reinterpret_cast<LRESULT>(silver ? silverBrush_ : whiteBrush_);
      }
      SetTextColor(dc, kBlackText);
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      SetBkMode(dc, OPAQUE);
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_ERASEBKGND: {
      const auto dc = reinterpret_cast<HDC>(wParam);
      RECT client;
      GetClientRect(hwnd, &client);
      FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
      if (instance.background) {
        BITMAP info;
        GetObjectW(instance.background, sizeof info, &info);
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(memory, instance.background);
        // Stretched: one copy of the client's size; tiled: copies from the
        // top-left corner, cut off at the edges.
        for (int y = 0; y < client.bottom; y += info.bmHeight) {
          for (int x = 0; x < client.right; x += info.bmWidth) {
            BitBlt(dc, x, y, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
          }
        }
        SelectObject(memory, old);
        DeleteDC(memory);
      }
      return 1;
    }
    case WM_SETCURSOR: {
      // A press on a window that a modal one has disabled brings that
      // modal window, or the message box it shows, to the front.
      const UINT mouse = HIWORD(lParam);
      if (static_cast<short>(LOWORD(lParam)) == HTERROR &&
          (mouse == WM_LBUTTONDOWN || mouse == WM_RBUTTONDOWN || mouse == WM_MBUTTONDOWN) &&
          !open_.empty() && open_.back().get() != &instance) {
        HWND modal = open_.back()->hwnd;
        HWND front = GetLastActivePopup(modal);
        SetForegroundWindow(front && IsWindowEnabled(front) ? front : modal);
        return TRUE;
      }
      break;
    }
    case WM_CLOSE: close(instance); return 0;
    case WM_NCDESTROY: {
      const LRESULT result = DefWindowProcW(hwnd, message, wParam, lParam);
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      std::erase_if(open_, [&](const auto& p) { return p.get() == &instance; });
      return result;
    }
    default: break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void Win32WindowSystem::close(Instance& instance) {
  // The others are enabled again before this one goes, so that Windows
  // activates its owner rather than some other program.
  for (HWND other : instance.disabledByMe) EnableWindow(other, TRUE);
  instance.disabledByMe.clear();
  DestroyWindow(instance.hwnd);
}

HWND Win32WindowSystem::controlOf(WindowKey window, std::string_view control) {
  Instance* instance = find(window);
  if (!instance) fatalError("指定窗口尚未载入");
  const auto& controls = instance->definition->controls;
  for (std::size_t k = 0; k < controls.size(); ++k) {
    if (controls[k].name == control) return instance->controls[k];
  }
  return nullptr;
}

std::string Win32WindowSystem::readText(WindowKey window, std::string_view control) {
  HWND box = controlOf(window, control);
  if (!box) return {};
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(box)) + 1, L'\0');
  const int n = GetWindowTextW(box, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(std::max(n, 0)));
  return utf8Text(text);
}

void Win32WindowSystem::writeText(WindowKey window, std::string_view control,
                                  std::string_view text) {
  if (HWND box = controlOf(window, control)) SetWindowTextW(box, wideText(text).c_str());
}

void Win32WindowSystem::showMessage(std::string_view text, std::string_view title,
                                    WindowKey owner) {
  const Instance* instance = find(owner);
  messageBox(instance ? instance->hwnd : nullptr, text,
             title.empty() ? kDefaultMessageTitle : title, 0);
}

}  // namespace orvandel::win32
