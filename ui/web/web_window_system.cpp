// SPDX-License-Identifier: MIT
#include "ui/web/web_window_system.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>

#include "assets/picture_asset.h"
#include "assets/program_icon_asset.h"
#include "ui/binding/window_rules.h"

namespace orvandel::embedded {
// Carries out the window operations by calling a script on the page, and brings what happens there
// back into the program. Calls go out through the EM_JS functions; windows are named by their
// key's number, controls and menu entries by their index in the definition. Clicks and menu
// commands come back through pageNextEvent and run in pumpOne, which every loop here repeats.
// Keys, activation and close requests come in through the extern "C" functions instead, which find
// the object through currentSystem.
extern const unsigned char zhi_mang_xing_readme_ttf[];
extern const std::size_t zhi_mang_xing_readme_ttf_size;
}  // namespace orvandel::embedded

// The page's script, page_windows.js, holds the windows' elements; these
// calls reach it. Texts cross as UTF-8 with their length.
// clang-format off
EM_JS(void, pageStart, (const unsigned char* icon, int iconLength, const unsigned char* face,
                        int faceLength), {
  OrvandelWindows.start(HEAPU8.slice(icon, icon + iconLength),
                        HEAPU8.slice(face, face + faceLength));
});
// The subarray is a view of the program's memory, not a copy like the slices given to start, and
// it is lost if that memory grows. The address goes with it as the picture's identity: later calls
// send the same pointer for the same encoded bytes.
EM_JS(void, pageKeepPicture, (const unsigned char* picture, int length), {
  OrvandelWindows.keepPicture({ address: picture, bytes: HEAPU8.subarray(picture, picture + length) });
});
EM_JS(int, pageWidth, (), { return OrvandelWindows.viewportWidth(); });
EM_JS(int, pageHeight, (), { return OrvandelWindows.viewportHeight(); });
// pictureMode is BackgroundMode's number used as an index, so the list of names must keep the
// enum's order: 2 gives "tiled". An owner of -1 means none, and a null picture pointer becomes
// null.
EM_JS(void, pageCreateWindow, (int key, const char* title, int titleLength, int left, int top,
                               int width, int height, int sunken, int hasMenu, int modal,
                               int owner, const unsigned char* picture, int pictureLength,
                               int pictureMode, const char* description, int descriptionLength), {
  OrvandelWindows.createWindow({
    key, title: UTF8ToString(title, titleLength), left, top, width, height,
    sunken: !!sunken, hasMenu: !!hasMenu, modal: !!modal, owner,
    picture: picture ? { address: picture, bytes: HEAPU8.subarray(picture, picture + pictureLength) }
                     : null,
    pictureMode: ["none", "stretched", "tiled"][pictureMode],
    description: UTF8ToString(description, descriptionLength)
  });
});
EM_JS(void, pageAddMenuItem, (int key, int index, int level, const char* text, int textLength), {
  OrvandelWindows.addMenuItem(key, index, level, UTF8ToString(text, textLength));
});
// kind is ControlKind's number used as an index, so these names must follow that enum's order;
// face is the number chosen by faceNumber. Colours arrive packed by rgbNumber.
EM_JS(void, pageAddControl, (int key, int index, int kind, const char* name, int nameLength,
                             int left, int top, int width, int height, int enabled,
                             const char* text, int textLength, int face, int pixelHeight,
                             int centred, int multiLine, int readOnly, int textColour,
                             int backgroundColour, const unsigned char* picture,
                             int pictureLength, const char* description,
                             int descriptionLength, const char* accessibleName,
                             int accessibleNameLength), {
  OrvandelWindows.addControl(key, {
    index, kind: ["edit", "label", "button", "picture"][kind],
    name: UTF8ToString(name, nameLength), left, top, width, height, enabled: !!enabled,
    text: UTF8ToString(text, textLength), face: ["ui", "chinese", "running"][face], pixelHeight,
    centred: !!centred, multiLine: !!multiLine, readOnly: !!readOnly, textColour,
    backgroundColour,
    picture: picture ? { address: picture, bytes: HEAPU8.subarray(picture, picture + pictureLength) }
                     : null,
    description: UTF8ToString(description, descriptionLength),
    accessibleName: UTF8ToString(accessibleName, accessibleNameLength)
  });
});
EM_JS(void, pageShowWindow, (int key), { OrvandelWindows.showWindow(key); });
EM_JS(void, pageRemoveWindow, (int key), { OrvandelWindows.removeWindow(key); });
EM_JS(void, pageEnableWindow, (int key, int enabled), {
  OrvandelWindows.enableWindow(key, !!enabled);
});
EM_JS(int, pageIsMinimized, (int key), { return OrvandelWindows.isMinimized(key) ? 1 : 0; });
EM_JS(void, pageRestoreWindow, (int key), { OrvandelWindows.restoreWindow(key); });
EM_JS(void, pageRaiseWindow, (int key), { OrvandelWindows.raiseWindow(key); });
// Returns a copy on the program's heap that the caller must free. lengthBytesUTF8 leaves out the
// closing zero, hence the 1 added: "1.5" needs 4 bytes, and two Chinese characters of three bytes
// each need 7.
EM_JS(char*, pageReadBox, (int key, int index), {
  const text = OrvandelWindows.readBox(key, index);
  const size = lengthBytesUTF8(text) + 1;
  const copy = _malloc(size);
  stringToUTF8(text, copy, size);
  return copy;
});
EM_JS(void, pageWriteBox, (int key, int index, const char* text, int textLength), {
  OrvandelWindows.writeBox(key, index, UTF8ToString(text, textLength));
});
EM_JS(void, pageFocusControl, (int key, int index, int selectText), {
  OrvandelWindows.focusControl(key, index, !!selectText);
});
EM_JS(int, pageFocusedControl, (int key), { return OrvandelWindows.focusedControl(key); });
// Returns the message's id at once, without waiting for an answer; the caller pumps events until
// pageMessageShown gives 0 for that id.
EM_JS(int, pageShowMessage, (int owner, const char* text, int textLength, const char* title,
                             int titleLength, int isError), {
  return OrvandelWindows.showMessage(owner, UTF8ToString(text, textLength),
                                     UTF8ToString(title, titleLength), !!isError);
});
EM_JS(int, pageMessageShown, (int id), { return OrvandelWindows.messageShown(id) ? 1 : 0; });
EM_JS(void, pageEnded, (int status), { OrvandelWindows.ended(status); });
// The next event: kind (0 none, 1 a button's click, 2 a menu command), window,
// index of the control or menu entry.
EM_ASYNC_JS(void, pageNextEvent, (int* event), {
  const next = await OrvandelWindows.nextEvent();
  HEAP32[event >> 2] = next.kind;
  HEAP32[(event >> 2) + 1] = next.key;
  HEAP32[(event >> 2) + 2] = next.index;
});
// clang-format on

namespace orvandel {

namespace {

// The page calls the exported functions with numbers only, so they reach the object through this
// pointer. The constructor sets it and the destructor clears it.
WebWindowSystem* currentSystem = nullptr;

// These values must match the kinds that the page's script puts in next.kind.
enum EventKind { kNoEvent = 0, kButtonClicked = 1, kMenuCommand = 2 };

int keyNumber(WindowKey key) { return static_cast<int>(key); }

// Packs a colour as 0xRRGGBB: red 255, green 128, blue 0 gives 16711680 + 32768 + 0 = 16744448.
int rgbNumber(Rgb colour) { return colour.red << 16 | colour.green << 8 | colour.blue; }

// Counts bytes, not characters. It goes with every text pointer because a string_view need not end
// in a zero.
int length(std::string_view text) { return static_cast<int>(text.size()); }

// Spelled out rather than cast, so that the order of FontFace may change without upsetting the
// list of face names in pageAddControl.
int faceNumber(const ControlDefinition& control) {
  switch (control.font.face) {
    case FontFace::UserInterface: return 0;
    case FontFace::SimplifiedChinese: return 1;
    case FontFace::RunningHand: return 2;
  }
  // Reached only by a value that is none of the three faces, which then counts as the user
  // interface's.
  return 0;
}

// A code outside 1 to 5 still yields a key, Key::Other, so the rules are told of that press too.
Key keyOfCode(int code) {
  switch (code) {
    case 1: return Key::Escape;
    case 2: return Key::Tab;
    case 3: return Key::Enter;
    case 4: return Key::Space;
    case 5: return Key::Backspace;
    default: return Key::Other;
  }
}

}  // namespace

WebWindowSystem::WebWindowSystem(WindowLookup lookup) : BoundWindowSystem(std::move(lookup)) {
  // Set before the page starts, so that a report from the page finds an object to answer it. If a
  // second system is made, it takes over the page's reports.
  currentSystem = this;
  const auto icon = ProgramIcon.images[0].png;
  pageStart(icon.data(), static_cast<int>(icon.size()), embedded::zhi_mang_xing_readme_ttf,
            static_cast<int>(embedded::zhi_mang_xing_readme_ttf_size));
  // Each picture is handed over here, ahead of any window this object creates that refers to it by
  // address.
  for (const PictureAsset* picture : allPictureAssets()) {
    pageKeepPicture(picture->encoded.data(), static_cast<int>(picture->encoded.size()));
  }
}

WebWindowSystem::~WebWindowSystem() {
  // Must happen here and not be left to the base class: once this destructor has finished, virtual
  // calls no longer reach destroyNative and the other overrides.
  destroyAll();
  // Leaves the pointer alone if a newer system has taken it over.
  if (currentSystem == this) currentSystem = nullptr;
}

WebWindowSystem* WebWindowSystem::current() { return currentSystem; }

Screen WebWindowSystem::screen() const { return {pageWidth(), pageHeight(), 96}; }

// Builds the window in order: the frame first, then the menu entries and controls, which are added
// under its key. The index k sent with each entry or control is the one that comes back in an
// event, where pumpOne uses it to look in the same definition.
std::unique_ptr<OpenWindow> WebWindowSystem::createNative(const WindowDefinition& definition,
                                                          const Placement& placement, bool modal,
                                                          OpenWindow* owner) {
  const int key = keyNumber(definition.key);
  const PictureAsset* picture = definition.backgroundPicture;
  const auto pictureBytes =
      picture != nullptr ? picture->encoded : std::span<const unsigned char>{};
  const std::string_view description = picture != nullptr ? picture->description : "";
  // A page has no screen edge to drag a title bar back from: a window taller
  // than the viewport runs past its bottom only.
  const int top = placement.top < 0 ? 0 : placement.top;
  // Things that are absent cross as plain values: no owner as -1, no picture as a null pointer of
  // length 0. A placement.top of -40 arrives as 0, while a negative left is passed on as it is.
  pageCreateWindow(
      key, definition.title.data(), length(definition.title), placement.left, top, placement.width,
      placement.height, definition.sunkenClientEdge ? 1 : 0, definition.menu.empty() ? 0 : 1,
      modal ? 1 : 0, owner != nullptr ? keyNumber(owner->key) : -1, pictureBytes.data(),
      static_cast<int>(pictureBytes.size()), static_cast<int>(definition.backgroundMode),
      description.data(), length(description));
  for (std::size_t k = 0; k < definition.menu.size(); ++k) {
    const MenuItemDefinition& item = definition.menu[k];
    pageAddMenuItem(key, static_cast<int>(k), item.level, item.text.data(), length(item.text));
  }
  const SystemColours system{};
  for (std::size_t k = 0; k < definition.controls.size(); ++k) {
    const ControlDefinition& control = definition.controls[k];
    const DrawColours colours = drawColoursOf(control, system);
    // Only edit boxes get an accessible name here. For other kinds the view is empty with a null
    // pointer, which UTF8ToString turns into an empty string.
    const std::string_view name = control.kind == ControlKind::EditBox
                                      ? accessibleNameOf(definition, control)
                                      : std::string_view{};
    const PictureAsset* shown = control.picture;
    const auto shownBytes = shown != nullptr ? shown->encoded : std::span<const unsigned char>{};
    const std::string_view shownDescription = shown != nullptr ? shown->description : "";
    pageAddControl(key, static_cast<int>(k), static_cast<int>(control.kind), control.name.data(),
                   length(control.name), control.left, control.top, control.width, control.height,
                   control.enabled ? 1 : 0, control.text.data(), length(control.text),
                   faceNumber(control), control.font.pixelHeight,
                   control.alignment == TextAlignment::Centre ? 1 : 0, control.multiLine ? 1 : 0,
                   control.readOnly ? 1 : 0, rgbNumber(colours.text), rgbNumber(colours.background),
                   shownBytes.data(), static_cast<int>(shownBytes.size()), shownDescription.data(),
                   length(shownDescription), name.data(), length(name));
  }
  // Nothing native is stored in the result: later calls find the page's element by the window's
  // key.
  return std::make_unique<OpenWindow>();
}

void WebWindowSystem::showNative(OpenWindow& window) { pageShowWindow(keyNumber(window.key)); }

void WebWindowSystem::destroyNative(OpenWindow& window) { pageRemoveWindow(keyNumber(window.key)); }

void WebWindowSystem::enableNative(OpenWindow& window, bool enabled) {
  pageEnableWindow(keyNumber(window.key), enabled ? 1 : 0);
}

bool WebWindowSystem::isNativeMinimized(const OpenWindow& window) const {
  return pageIsMinimized(keyNumber(window.key)) != 0;
}

void WebWindowSystem::restoreNative(OpenWindow& window) {
  pageRestoreWindow(keyNumber(window.key));
}

void WebWindowSystem::raiseNative(OpenWindow& window) { pageRaiseWindow(keyNumber(window.key)); }

// Waits for one event and runs at most one handler. Execution is suspended inside pageNextEvent,
// so the exported functions may change windows in the meantime; the window is therefore looked up
// only after the wait.
void WebWindowSystem::pumpOne() {
  int event[3] = {kNoEvent, 0, 0};
  pageNextEvent(event);
  OpenWindow* window = find(static_cast<WindowKey>(event[1]));
  // An event can arrive for a window that has since closed or been disabled, for example by a
  // modal window opened over it; it is dropped. An event of kind 0 runs nothing but still returns
  // to the loop, which then tests its condition again.
  if (event[0] == kNoEvent || window == nullptr || !window->enabled) return;
  const WindowDefinition& definition = *window->definition;
  // A negative index turns into a huge unsigned number, so the single comparison with size() below
  // rejects it as well.
  const auto index = static_cast<std::size_t>(event[2]);
  if (event[0] == kButtonClicked && index < definition.controls.size()) {
    const ControlDefinition& control = definition.controls[index];
    if (control.kind == ControlKind::Button && control.enabled && control.onClick != nullptr) {
      // The handler may run loops of its own and may close this window, so nothing of the window
      // is read after it returns.
      control.onClick(*this);
    }
  } else if (event[0] == kMenuCommand && index < definition.menu.size()) {
    // The titles on the menu bar are entries too, but have no command to run.
    if (WindowRoutine command = definition.menu[index].command) command(*this);
  }
}

// The condition is tested only between events, so a window closed by an exported function ends the
// loop once pageNextEvent returns. Events of any open, enabled window are run here, not just those
// of the awaited one.
void WebWindowSystem::runNestedLoop(WindowKey window) {
  while (isOpen(window)) pumpOne();
}

void WebWindowSystem::runNativeLoop() {
  // Clears a quit left from an earlier run, which would otherwise end this loop before its first
  // event.
  quit_ = false;
  while (!quit_ && !openWindows().empty()) pumpOne();
}

// Only sets a flag. runNativeLoop sees it after the current handler, with any loop nested in it,
// has returned.
void WebWindowSystem::quitNativeLoop() { quit_ = true; }

// The box is named to the page by its index among the definition's controls, so it must be one of
// that window's own.
std::string WebWindowSystem::readNative(OpenWindow& window, const ControlDefinition& box) {
  char* text =
      pageReadBox(keyNumber(window.key), static_cast<int>(indexOf(*window.definition, box)));
  std::string copy(text);
  // The block came from _malloc in pageReadBox, so it is released with free, after its text has
  // been copied.
  std::free(text);
  return copy;
}

void WebWindowSystem::writeNative(OpenWindow& window, const ControlDefinition& box,
                                  std::string_view text) {
  pageWriteBox(keyNumber(window.key), static_cast<int>(indexOf(*window.definition, box)),
               text.data(), length(text));
}

// Returns only when this message has closed. Events go on being pumped meanwhile, and the id lets
// messages opened one inside another each wait for their own end.
void WebWindowSystem::showNativeMessage(OpenWindow* owner, std::string_view text,
                                        std::string_view title) {
  const int id = pageShowMessage(owner != nullptr ? keyNumber(owner->key) : -1, text.data(),
                                 length(text), title.data(), length(title), 0);
  while (pageMessageShown(id) != 0) pumpOne();
}

void WebWindowSystem::focusNative(OpenWindow& window, const ControlDefinition& control,
                                  bool selectText) {
  pageFocusControl(keyNumber(window.key), static_cast<int>(indexOf(*window.definition, control)),
                   selectText ? 1 : 0);
}

// The sign is tested before the cast, so a negative answer means no focus and gives null, as does
// an index past the last control. The pointer returned is into the window's definition.
const ControlDefinition* WebWindowSystem::nativeFocus(const OpenWindow& window) const {
  const int index = pageFocusedControl(keyNumber(window.key));
  const auto& controls = window.definition->controls;
  return index >= 0 && static_cast<std::size_t>(index) < controls.size() ? &controls[index]
                                                                         : nullptr;
}

void WebWindowSystem::fatal(std::string_view message) {
  std::string text = "运行时出错!\r\n\r\n错误信息：";
  text += message;
  text += "\r\n";
  // The title's length is in bytes: two characters of three UTF-8 bytes each make 6. Change it
  // together with the title. The message has no owner (-1) and is marked as an error.
  const int id = pageShowMessage(-1, text.data(), length(text), "错误", 6, 1);
  while (pageMessageShown(id) != 0) pumpOne();
  // The page must be told first, since emscripten_force_exit does not return; that also keeps the
  // [[noreturn]] promise.
  pageEnded(-1);
  emscripten_force_exit(-1);
}

}  // namespace orvandel

// What the page reports of the person, outside the event pump: none of these
// waits, so each runs at once, also while the pump is suspended.
extern "C" {

// Exported under its plain C name for the script, and kept by EMSCRIPTEN_KEEPALIVE although no C++
// code calls it. With no current system the answer is 0. Nothing called from here may reach
// pumpOne: Asyncify cannot suspend a second call while the first is still suspended.
EMSCRIPTEN_KEEPALIVE int orvandel_request_close(int key) {
  auto* system = orvandel::WebWindowSystem::current();
  return system != nullptr && system->requestClose(static_cast<orvandel::WindowKey>(key)) ? 1 : 0;
}

// Key codes: 1 Esc, 2 Tab, 3 Enter, 4 Space, 5 Backspace, 0 any other; true
// when the rules took the key and the page must not pass it on.
EMSCRIPTEN_KEEPALIVE int orvandel_key(int key, int code, int shift, int control, int alt) {
  // The script passes the modifier keys as integers; any value but 0 counts as held.
  auto* system = orvandel::WebWindowSystem::current();
  if (system == nullptr) return 0;
  return system->handleKey(static_cast<orvandel::WindowKey>(key), orvandel::keyOfCode(code),
                           {.shift = shift != 0, .control = control != 0, .alt = alt != 0})
             ? 1
             : 0;
}

EMSCRIPTEN_KEEPALIVE void orvandel_activated(int key) {
  if (auto* system = orvandel::WebWindowSystem::current()) {
    system->windowActivated(static_cast<orvandel::WindowKey>(key));
  }
}

EMSCRIPTEN_KEEPALIVE void orvandel_deactivated(int key) {
  if (auto* system = orvandel::WebWindowSystem::current()) {
    system->windowDeactivated(static_cast<orvandel::WindowKey>(key));
  }
}

// Clicks on a disabled window have their own way in, because pumpOne drops the events of such
// windows.
EMSCRIPTEN_KEEPALIVE void orvandel_disabled_clicked(int key) {
  if (auto* system = orvandel::WebWindowSystem::current()) {
    system->disabledWindowClicked(static_cast<orvandel::WindowKey>(key));
  }
}

}  // extern "C"
