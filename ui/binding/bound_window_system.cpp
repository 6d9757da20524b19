// SPDX-License-Identifier: MIT
#include "ui/binding/bound_window_system.h"

#include <algorithm>
#include <cstdint>

namespace orvandel {

namespace {

// A single-line box gets the focus with its whole text selected, so that
// typing replaces it; a multi-line box keeps its caret.
bool selectsOnFocus(const ControlDefinition& control) {
  return control.kind == ControlKind::EditBox && !control.multiLine;
}

}  // namespace

BoundWindowSystem::BoundWindowSystem(WindowLookup lookup) : lookup_(std::move(lookup)) {}

// No native call is made here; destroyAll is what passes the windows still open to destroyNative.
BoundWindowSystem::~BoundWindowSystem() = default;

// Windows go newest first, so a modal window goes before the owner it was opened over. Each leaves
// open_ before destroyNative runs, so a lookup made during that call no longer finds it.
void BoundWindowSystem::destroyAll() {
  while (!open_.empty()) {
    std::unique_ptr<OpenWindow> last = std::move(open_.back());
    open_.pop_back();
    // A box of the windows left, found while this one goes, is forgotten
    // when its own window goes.
    windowsChanged();
    destroyNative(*last);
  }
}

// A window marked closing counts as not open, which keeps calls that arrive during its teardown
// from acting on it. The pointer is good until the window leaves open_.
OpenWindow* BoundWindowSystem::find(WindowKey key) const {
  for (const auto& window : open_) {
    if (window->key == key && !window->closing) return window.get();
  }
  return nullptr;
}

bool BoundWindowSystem::isWindowEnabled(WindowKey key) const {
  const OpenWindow* window = find(key);
  return window != nullptr && window->enabled;
}

std::vector<WindowKey> BoundWindowSystem::openWindows() const {
  std::vector<WindowKey> keys;
  for (const auto& window : open_) {
    if (!window->closing) keys.push_back(window->key);
  }
  return keys;
}

const WindowDefinition* BoundWindowSystem::definitionOf(WindowKey key) const {
  const OpenWindow* window = find(key);
  return window != nullptr ? window->definition : nullptr;
}

// A definition for which firstFocus finds no control leaves the focus alone.
void BoundWindowSystem::focusFirst(OpenWindow& window) {
  if (const ControlDefinition* first = firstFocus(*window.definition)) {
    focusNative(window, *first, selectsOnFocus(*first));
  }
}

// Returns false when the definition cannot be built or the native window cannot be created; open_
// is then unchanged. For a window already open, modal is ignored: it is restored if minimized and
// raised, and nothing is disabled anew.
bool BoundWindowSystem::open(WindowKey key, bool modal) {
  // An open window is brought back rather than built twice.
  if (OpenWindow* existing = find(key)) {
    if (isNativeMinimized(*existing)) restoreNative(*existing);
    raiseNative(*existing);
    return true;
  }
  const WindowDefinition& definition = lookup_(key);
  if (!isBuildable(definition)) return false;
  const Placement placement = placementOf(definition, screen());
  OpenWindow* owner = nullptr;
  if (modal) {
    // The owner is the most recently opened window that is not closing. The new window is not in
    // open_ yet, so it cannot be chosen as its own owner.
    for (auto other = open_.rbegin(); other != open_.rend(); ++other) {
      if (!(*other)->closing) {
        owner = other->get();
        break;
      }
    }
  }
  std::unique_ptr<OpenWindow> created = createNative(definition, placement, modal, owner);
  if (created == nullptr) return false;
  created->key = key;
  created->definition = &definition;
  created->placement = placement;
  created->modal = modal;
  // The reference outlives the move below: open_ holds unique_ptrs, so the OpenWindow itself stays
  // at its address even when the vector grows.
  OpenWindow& window = *created;
  windowsChanged();
  open_.push_back(std::move(created));
  // The binding chooses whether the others are disabled before or after the window shows. Exactly
  // one of the two calls runs for a modal window, and both come before the focus is set.
  if (modal && disablesBeforeShowing()) disableOthers(window);
  showNative(window);
  if (modal && !disablesBeforeShowing()) disableOthers(window);
  focusFirst(window);
  return true;
}

// Records the state of each other window, including those already disabled, so that closing undoes
// only what this modal window did. With A open, modal B records (A, true); modal C over it records
// (A, false) and (B, true). Closing C enables B again and leaves A disabled until B closes.
void BoundWindowSystem::disableOthers(OpenWindow& modal) {
  for (const auto& other : open_) {
    if (other.get() == &modal || other->closing) continue;
    modal.disabled.emplace_back(other->key, other->enabled);
    if (other->enabled) {
      other->enabled = false;
      enableNative(*other, false);
    }
  }
}

bool BoundWindowSystem::openWindow(WindowKey key) { return open(key, false); }

bool BoundWindowSystem::openModal(WindowKey key) {
  // Must be read before open, which adds the window. A window that was already open is only raised
  // and gets no second nested loop.
  const bool wasOpen = find(key) != nullptr;
  if (!open(key, true)) return false;
  if (!wasOpen) runNestedLoop(key);
  return true;
}

void BoundWindowSystem::runEventLoop() {
  // With no window open, nothing would later close and call quitNativeLoop, so the loop is not
  // entered. The flag limits that call to the time the main loop runs.
  if (open_.empty()) return;
  mainLoopRunning_ = true;
  runNativeLoop();
  mainLoopRunning_ = false;
}

bool BoundWindowSystem::requestClose(WindowKey key) {
  OpenWindow* window = find(key);
  // A disabled window waits for the window above it.
  if (window == nullptr || !window->enabled) return false;
  close(*window);
  return true;
}

// The order matters: mark the window closing, enable the others, take it out of open_, destroy it,
// raise the window below, and quit the loop if none is left. The window reference is dead once
// this returns.
void BoundWindowSystem::close(OpenWindow& window) {
  windowsChanged();
  window.closing = true;
  // The others come back, in reverse order, before the closing window goes,
  // so that the window system activates its owner.
  for (auto entry = window.disabled.rbegin(); entry != window.disabled.rend(); ++entry) {
    const auto& [key, wasEnabled] = *entry;
    // Windows are recorded by key and looked up again, since one may have closed meanwhile. An
    // entry with wasEnabled false belongs to an earlier modal window and is left alone.
    if (OpenWindow* other = find(key); other != nullptr && wasEnabled && !other->enabled) {
      other->enabled = true;
      enableNative(*other, true);
    }
  }
  window.disabled.clear();
  const auto it =
      std::find_if(open_.begin(), open_.end(), [&](const auto& w) { return w.get() == &window; });
  // Ownership moves to a local first, so the erase does not free the window that destroyNative and
  // the modal test still need.
  std::unique_ptr<OpenWindow> owned = std::move(*it);
  open_.erase(it);
  destroyNative(*owned);
  // The window a modal one belonged to takes the keyboard again.
  if (owned->modal) {
    if (OpenWindow* below = topmostModal()) raiseNative(*below);
  }
  if (open_.empty() && mainLoopRunning_) quitNativeLoop();
}

// Does the bookkeeping of close without destroyNative and without raising the window below. It
// also works on a disabled window, which requestClose refuses.
void BoundWindowSystem::forget(WindowKey key) {
  OpenWindow* window = find(key);
  if (window == nullptr) return;
  windowsChanged();
  window->closing = true;
  for (auto entry = window->disabled.rbegin(); entry != window->disabled.rend(); ++entry) {
    const auto& [other, wasEnabled] = *entry;
    if (OpenWindow* o = find(other); o != nullptr && wasEnabled && !o->enabled) {
      o->enabled = true;
      enableNative(*o, true);
    }
  }
  // This frees the OpenWindow, so window must not be used after it.
  std::erase_if(open_, [&](const auto& w) { return w.get() == window; });
  if (open_.empty() && mainLoopRunning_) quitNativeLoop();
}

// True means the key is used up, false that the caller should let it take its normal course. A
// window that is disabled or not open uses no key.
bool BoundWindowSystem::handleKey(WindowKey key, Key pressed, KeyModifiers modifiers) {
  OpenWindow* window = find(key);
  if (window == nullptr || !window->enabled) return false;
  const ControlDefinition* focused = nativeFocus(*window);
  switch (keyActionOf(*window->definition, focused, pressed, modifiers)) {
    case KeyAction::PassOn: return false;
    case KeyAction::Swallow: return true;
    case KeyAction::CloseWindow: requestClose(key); return true;
    case KeyAction::FocusNext:
    case KeyAction::FocusPrevious: {
      // Both directions share this branch, so the action is worked out again to tell Shift+Tab's
      // step back from Tab's step forward.
      const bool back =
          keyActionOf(*window->definition, focused, pressed, modifiers) == KeyAction::FocusPrevious;
      if (const ControlDefinition* next = tabStep(*window->definition, focused, back)) {
        focusNative(*window, *next, selectsOnFocus(*next));
      }
      return true;
    }
  }
  return false;
}

// Tests enabled, not modal: the newest enabled window is the one that takes input. With a main
// window and two modal ones stacked on it that is the second modal; once both have closed it is
// the main window itself.
OpenWindow* BoundWindowSystem::topmostModal() const {
  for (auto window = open_.rbegin(); window != open_.rend(); ++window) {
    if (!(*window)->closing && (*window)->enabled) return window->get();
  }
  return nullptr;
}

void BoundWindowSystem::disabledWindowClicked(WindowKey key) {
  OpenWindow* window = find(key);
  if (window == nullptr || window->enabled) return;
  OpenWindow* modal = topmostModal();
  if (modal == nullptr || modal == window) return;
  if (isNativeMinimized(*modal)) restoreNative(*modal);
  raiseNative(*modal);
}

// A disabled window passes the activation on to the window that takes input. An enabled one gets
// back the control it kept, or its first control if nothing has the focus.
void BoundWindowSystem::windowActivated(WindowKey key) {
  OpenWindow* window = find(key);
  if (window == nullptr) return;
  if (!window->enabled) {
    disabledWindowClicked(key);
    return;
  }
  if (window->keptFocus != nullptr) {
    // keptFocus is cleared before focusNative runs, so it is used once. Passing false asks for no
    // selection of the whole text, unlike a move with Tab.
    const ControlDefinition* kept = std::exchange(window->keptFocus, nullptr);
    if (nativeFocus(*window) != kept) focusNative(*window, *kept, false);
  } else if (nativeFocus(*window) == nullptr) {
    focusFirst(*window);
  }
}

void BoundWindowSystem::windowDeactivated(WindowKey key) {
  OpenWindow* window = find(key);
  if (window == nullptr) return;
  // With no focused control, an earlier keptFocus stays rather than being overwritten with null.
  if (const ControlDefinition* focused = nativeFocus(*window)) window->keptFocus = focused;
}

// On failure both the result and box are null, whether the window is not open, the name is unknown
// or the control is not an edit box.
OpenWindow* BoundWindowSystem::findBoxAndRemember(WindowKey key, std::string_view control,
                                                  const ControlDefinition*& box, FoundBox& place) {
  OpenWindow* window = find(key);
  box = window != nullptr ? findControl(*window->definition, control) : nullptr;
  if (box == nullptr || box->kind != ControlKind::EditBox) {
    box = nullptr;
    return nullptr;
  }
  // Only a name read from the definition itself stays what it was.
  if (box->name.data() == control.data()) {
    place = {generation_, key, control.data(), control.size(), window, box};
  }
  return window;
}

// Null comes back only after the failure has been reported. If fatalHandler_ returns, readText
// gives an empty string and writeText writes nothing.
OpenWindow* BoundWindowSystem::boxOwnerOrDie(WindowKey key, std::string_view control,
                                             const ControlDefinition*& box) {
  OpenWindow* window = findBox(key, control, box);
  // A window that is not open and a box it does not have end the program
  // alike: the handlers address only their own window's boxes.
  if (window == nullptr) {
    if (fatalHandler_) {
      fatalHandler_(kWindowNotLoaded);
    } else {
      fatal(kWindowNotLoaded);
    }
    return nullptr;
  }
  return window;
}

std::string BoundWindowSystem::readText(WindowKey key, std::string_view control) {
  const ControlDefinition* box = nullptr;
  OpenWindow* window = boxOwnerOrDie(key, control, box);
  return window != nullptr ? readNative(*window, *box) : std::string();
}

void BoundWindowSystem::writeText(WindowKey key, std::string_view control, std::string_view text) {
  const ControlDefinition* box = nullptr;
  if (OpenWindow* window = boxOwnerOrDie(key, control, box)) writeNative(*window, *box, text);
}

void BoundWindowSystem::showMessage(std::string_view text, std::string_view title,
                                    WindowKey owner) {
  OpenWindow* window = find(owner);
  const ControlDefinition* focused = window != nullptr ? nativeFocus(*window) : nullptr;
  // Kept before the message box opens, so that an activation of the owner while the box goes away
  // finds the control to restore.
  if (window != nullptr && focused != nullptr) window->keptFocus = focused;
  showNativeMessage(window, text, title.empty() ? kDefaultMessageTitle : title);
  // The owner is active again, and its focused control is the one it had
  // before the box opened.
  if (OpenWindow* after = find(owner); after != nullptr && after == window) {
    raiseNative(*after);
    if (focused != nullptr) {
      // The focus is restored right here, so the kept control is dropped lest a later activation
      // move the focus back to it.
      after->keptFocus = nullptr;
      if (nativeFocus(*after) != focused) focusNative(*after, *focused, false);
    }
  }
}

}  // namespace orvandel
