// SPDX-License-Identifier: MIT
// The six window operations written once over a binding's primitives. The
// open windows, the modality ledger, reopening, the not-loaded policy, the
// check of a definition, placement, the keys, the focus rule and the
// bringing forward of a modal window live here; a binding (Qt, Win32, the
// in-memory system) only makes, shows, enables and destroys its native
// windows and reports what the person does to them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/binding/window_rules.h"
#include "ui/model/window_definition.h"
#include "ui/model/window_operations.h"

namespace orvandel {

// One open window as the rules see it; a binding derives its own native
// window from it.
struct OpenWindow {
  virtual ~OpenWindow() = default;
  WindowKey key{};
  const WindowDefinition* definition = nullptr;
  Placement placement{};
  bool modal = false;
  bool enabled = true;
  bool closing = false;
  // Each window this modal window disabled, with the state it had before;
  // enabled again in reverse order before this one is destroyed.
  std::vector<std::pair<WindowKey, bool>> disabled;
  // The control that had the focus when the window was last deactivated.
  const ControlDefinition* keptFocus = nullptr;
};

class BoundWindowSystem : public WindowOperations {
 public:
  explicit BoundWindowSystem(WindowLookup lookup);
  ~BoundWindowSystem() override;
  BoundWindowSystem(const BoundWindowSystem&) = delete;
  BoundWindowSystem& operator=(const BoundWindowSystem&) = delete;

  bool openWindow(WindowKey key) final;
  bool openModal(WindowKey key) final;
  void runEventLoop() final;
  std::string readText(WindowKey window, std::string_view control) final;
  void writeText(WindowKey window, std::string_view control, std::string_view text) final;
  void showMessage(std::string_view text, std::string_view title, WindowKey owner) final;

  // What the binding reports. A close request (close button, system menu,
  // Esc): refused while the window is disabled.
  bool requestClose(WindowKey key);
  // A key pressed in a window, before its focused control sees it; true
  // when the rules took it.
  bool handleKey(WindowKey key, Key pressed, KeyModifiers modifiers);
  // The window became active or lost the activation. An active disabled
  // window passes the activation to the topmost modal window, restored
  // first if it is minimized.
  void windowActivated(WindowKey key);
  void windowDeactivated(WindowKey key);
  // A click on a disabled window does the same.
  void disabledWindowClicked(WindowKey key);

  // For tests: fatal errors go to `handler` instead of ending the program,
  // and the operation returns as if the box were empty.
  void interceptFatalErrors(std::function<void(std::string_view)> handler) {
    fatalHandler_ = std::move(handler);
  }

  bool isOpen(WindowKey key) const { return find(key) != nullptr; }
  bool isWindowEnabled(WindowKey key) const;
  std::vector<WindowKey> openWindows() const;  // in the order they were opened
  const WindowDefinition* definitionOf(WindowKey key) const;

 protected:
  // The binding's primitives.
  virtual Screen screen() const = 0;
  // Makes the native window and its controls, not yet shown; null when the
  // toolkit refuses. `owner` is the window a modal one belongs to.
  virtual std::unique_ptr<OpenWindow> createNative(const WindowDefinition& definition,
                                                   const Placement& placement, bool modal,
                                                   OpenWindow* owner) = 0;
  virtual void showNative(OpenWindow& window) = 0;
  virtual void destroyNative(OpenWindow& window) = 0;
  virtual void enableNative(OpenWindow& window, bool enabled) = 0;
  virtual bool isNativeMinimized(const OpenWindow& window) const = 0;
  virtual void restoreNative(OpenWindow& window) = 0;
  // To the front, active.
  virtual void raiseNative(OpenWindow& window) = 0;
  // Runs events until `window` has been destroyed; `runNativeLoop` until no
  // window is open.
  virtual void runNestedLoop(WindowKey window) = 0;
  virtual void runNativeLoop() = 0;
  virtual void quitNativeLoop() = 0;
  virtual std::string readNative(OpenWindow& window, const ControlDefinition& box) = 0;
  virtual void writeNative(OpenWindow& window, const ControlDefinition& box,
                           std::string_view text) = 0;
  // The modal message box, with the owner's native window or none; returns
  // once it has been dismissed.
  virtual void showNativeMessage(OpenWindow* owner, std::string_view text,
                                 std::string_view title) = 0;
  // Gives the control the keyboard focus; an edit box with its whole text
  // selected when `selectText` (opening, Tab), as it was otherwise.
  virtual void focusNative(OpenWindow& window, const ControlDefinition& control,
                           bool selectText) = 0;
  // The control of the window that has the focus, or null.
  virtual const ControlDefinition* nativeFocus(const OpenWindow& window) const = 0;
  // The run-time error box and the end of the program; the in-memory system
  // records the error and returns.
  virtual void fatal(std::string_view message) = 0;
  // Showing a window runs the native message loop: disable the others
  // before showing the modal window instead of after.
  virtual bool disablesBeforeShowing() const { return false; }

  OpenWindow* find(WindowKey key) const;
  // The open window and its edit box of that name, or null; for the box
  // operations, which a click calls a dozen times.
  OpenWindow* findBox(WindowKey key, std::string_view control, const ControlDefinition*& box) {
    FoundBox& place = placeOf(key, control);
    // The same name at the same address, in the window of that key as it
    // was when the place was remembered.
    if (place.generation == generation_ && place.key == key && place.name == control.data() &&
        place.size == control.size()) {
      box = place.box;
      return place.window;
    }
    return findBoxAndRemember(key, control, box, place);
  }
  const std::vector<std::unique_ptr<OpenWindow>>& open() const { return open_; }
  // The binding's window has gone by itself (destroyed by another client):
  // forget it without touching the native window.
  void forget(WindowKey key);
  // Gives the window's first tab stop the focus (a single-line box with its
  // text selected).
  void focusFirst(OpenWindow& window);
  // Ends the binding's windows when it goes; call from its destructor.
  void destroyAll();

 private:
  bool open(WindowKey key, bool modal);
  void disableOthers(OpenWindow& modal);
  void close(OpenWindow& window);
  OpenWindow* topmostModal() const;
  OpenWindow* boxOwnerOrDie(WindowKey window, std::string_view control,
                            const ControlDefinition*& box);

  // The boxes last found, by window key and the address of the name (the
  // handlers name their boxes by the definitions' own literals). Every
  // change of the open windows makes them all stale at once.
  struct FoundBox {
    std::uint64_t generation = 0;
    WindowKey key{};
    const char* name = nullptr;
    std::size_t size = 0;
    OpenWindow* window = nullptr;
    const ControlDefinition* box = nullptr;
  };
  void windowsChanged() { ++generation_; }
  // The names of a window lie a few bytes apart: a multiplication spreads
  // them over the places, whose number is 2^kPlaceBits.
  static constexpr int kPlaceBits = 6;
  FoundBox& placeOf(WindowKey key, std::string_view control) {
    const std::uint64_t address =
        reinterpret_cast<std::uintptr_t>(control.data()) + static_cast<std::uint64_t>(key);
    return found_[(address * 0x9E3779B97F4A7C15ULL) >> (64 - kPlaceBits)];
  }
  OpenWindow* findBoxAndRemember(WindowKey key, std::string_view control,
                                 const ControlDefinition*& box, FoundBox& place);

  WindowLookup lookup_;
  std::vector<std::unique_ptr<OpenWindow>> open_;  // in opening order
  std::array<FoundBox, std::size_t{1} << kPlaceBits> found_{};
  std::uint64_t generation_ = 1;
  bool mainLoopRunning_ = false;
  std::function<void(std::string_view)> fatalHandler_;
};

}  // namespace orvandel
