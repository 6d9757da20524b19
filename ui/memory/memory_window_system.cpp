// SPDX-License-Identifier: MIT
#include "ui/memory/memory_window_system.h"

#include <algorithm>

namespace orvandel {

// Plays the toolkit's part for BoundWindowSystem: the native hooks change plain fields of a
// MemoryWindow, and the person's actions change the same fields or run the definitions' handlers.
// Modal windows, the event loop and message boxes wait in one of two ways. By default a session
// callback runs once and what it left open is closed; after runPostedTasks each wait takes tasks
// from one shared queue until its own condition holds. The mutex guards that queue alone, so
// another thread should reach windows and messages through posted tasks.
std::ostream& operator<<(std::ostream& out, const RecordedMessage& message) {
  out << "{\"" << message.text << "\", \"" << message.title << "\", ";
  if (message.owner) {
    out << windowKeyName(*message.owner);
  } else {
    out << "no owner";
  }
  return out << "}";
}

// The state a real toolkit would keep for one window. focus points into the window definition's
// controls, so the definition must outlive the window.
struct MemoryWindowSystem::MemoryWindow final : OpenWindow {
  std::map<std::string, std::string, std::less<>> texts;
  const ControlDefinition* focus = nullptr;
  bool selected = false;  // the focused box's whole text, replaced by typing
  bool minimized = false;
  int writes = 0;
};

MemoryWindowSystem::MemoryWindowSystem(WindowLookup lookup, Screen screen)
    : BoundWindowSystem(std::move(lookup)), screen_(screen) {}

// Windows are destroyed here and not left to the base destructor, where virtual calls would no
// longer reach this class's overrides.
MemoryWindowSystem::~MemoryWindowSystem() { destroyAll(); }

MemoryWindowSystem::MemoryWindow* MemoryWindowSystem::memoryWindow(WindowKey key) const {
  // The cast holds because createNative makes every window of this system as a MemoryWindow.
  return static_cast<MemoryWindow*>(find(key));
}

MemoryWindowSystem::MemoryWindow* MemoryWindowSystem::activeWindow() const {
  // From the newest window back: with a modal window open over a disabled one, the modal window
  // gets the keys. When each is disabled or closing, there is no active window and keys are
  // dropped.
  for (auto window = open().rbegin(); window != open().rend(); ++window) {
    if ((*window)->enabled && !(*window)->closing) return static_cast<MemoryWindow*>(window->get());
  }
  return nullptr;
}

std::unique_ptr<OpenWindow> MemoryWindowSystem::createNative(const WindowDefinition& definition,
                                                             const Placement&, bool, OpenWindow*) {
  auto window = std::make_unique<MemoryWindow>();
  for (const ControlDefinition& control : definition.controls) {
    // Edit boxes alone get an entry. readNative and writeNative use the result of find unchecked,
    // so they must be given an edit box of this very window.
    if (control.kind == ControlKind::EditBox) {
      window->texts.emplace(std::string(control.name), std::string(control.text));
    }
  }
  return window;
}

bool MemoryWindowSystem::isNativeMinimized(const OpenWindow& window) const {
  return static_cast<const MemoryWindow&>(window).minimized;
}

void MemoryWindowSystem::restoreNative(OpenWindow& window) {
  static_cast<MemoryWindow&>(window).minimized = false;
}

void MemoryWindowSystem::post(std::function<void()> task) {
  {
    // The lock ends before the notification, so the woken thread does not run straight into a held
    // mutex.
    std::lock_guard lock(tasksMutex_);
    tasks_.push_back(std::move(task));
  }
  tasksPosted_.notify_one();
}

template <typename Done>
void MemoryWindowSystem::runTasksUntil(Done done) {
  // The condition is tested before the first task and after each one, never during the wait: a
  // change made without posting a task does not wake the loop. Tasks left over when it holds stay
  // queued for the enclosing or next loop.
  while (!done()) {
    std::function<void()> task;
    {
      std::unique_lock lock(tasksMutex_);
      tasksPosted_.wait(lock, [this] { return !tasks_.empty(); });
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    // Runs with the mutex released, since a task may post another or open a modal window, which
    // enters this loop again and locks the same mutex.
    task();
  }
}

void MemoryWindowSystem::runPostedTasksUntil(const std::function<bool()>& done) {
  runTasksUntil(done);
}

void MemoryWindowSystem::runNestedLoop(WindowKey key) {
  if (postedTasks_) {
    runTasksUntil([&] { return !isOpen(key); });
    return;
  }
  if (modalSession_) modalSession_(*this, key);
  // The session may have closed the window itself; it is closed here only if it did not.
  if (isOpen(key)) requestClose(key);
}

void MemoryWindowSystem::runNativeLoop() {
  if (postedTasks_) {
    runTasksUntil([&] { return openWindows().empty(); });
    return;
  }
  if (eventLoopSession_) eventLoopSession_(*this);
  while (!openWindows().empty()) requestClose(openWindows().back());
}

std::string MemoryWindowSystem::readNative(OpenWindow& window, const ControlDefinition& box) {
  return static_cast<MemoryWindow&>(window).texts.find(box.name)->second;
}

void MemoryWindowSystem::writeNative(OpenWindow& window, const ControlDefinition& box,
                                     std::string_view text) {
  auto& memory = static_cast<MemoryWindow&>(window);
  memory.texts.find(box.name)->second.assign(text);
  ++memory.writes;
}

void MemoryWindowSystem::showNativeMessage(OpenWindow* owner, std::string_view text,
                                           std::string_view title) {
  RecordedMessage message{std::string(text), std::string(title),
                          owner != nullptr ? std::optional(owner->key) : std::nullopt};
  // A copy is recorded, since the message is moved into shown_ below. Without posted tasks the
  // call ends after recording, as if dismissed at once.
  messages_.push_back(message);
  if (!postedTasks_) return;
  shown_ = std::move(message);
  // A posted task must clear shown_, by press or dismissMessage, for this call to return.
  runTasksUntil([&] { return !shown_.has_value(); });
}

void MemoryWindowSystem::focusNative(OpenWindow& window, const ControlDefinition& control,
                                     bool selectText) {
  auto& memory = static_cast<MemoryWindow&>(window);
  memory.focus = &control;
  memory.selected = selectText && control.kind == ControlKind::EditBox;
}

const ControlDefinition* MemoryWindowSystem::nativeFocus(const OpenWindow& window) const {
  return static_cast<const MemoryWindow&>(window).focus;
}

bool MemoryWindowSystem::type(WindowKey window, std::string_view control, std::string_view text) {
  MemoryWindow* instance = memoryWindow(window);
  if (instance == nullptr || !instance->enabled) return false;
  const ControlDefinition* definition = findControl(*instance->definition, control);
  if (definition == nullptr || definition->kind != ControlKind::EditBox || !definition->enabled ||
      definition->readOnly) {
    return false;
  }
  // Replaces the whole text and leaves focus, selection and the write count alone, unlike
  // typeIntoFocus, which appends at the focus or replaces a selection.
  instance->texts[std::string(control)] = std::string(text);
  return true;
}

bool MemoryWindowSystem::click(WindowKey window, std::string_view button) {
  MemoryWindow* instance = memoryWindow(window);
  if (instance == nullptr || !instance->enabled) return false;
  const ControlDefinition* definition = findControl(*instance->definition, button);
  if (definition == nullptr || definition->kind != ControlKind::Button || !definition->enabled ||
      definition->onClick == nullptr) {
    return false;
  }
  // A click gives the button the focus before it runs.
  instance->focus = definition;
  instance->selected = false;
  // The handler may run a whole modal session before it returns, so the focus is already set by
  // then.
  definition->onClick(*this);
  return true;
}

bool MemoryWindowSystem::chooseMenuCommand(WindowKey window, std::string_view command) {
  MemoryWindow* instance = memoryWindow(window);
  if (instance == nullptr || !instance->enabled) return false;
  for (const MenuItemDefinition& item : instance->definition->menu) {
    // A menu title with the same text is passed over; the first command that matches runs.
    if (item.level == 1 && item.text == command && item.command != nullptr) {
      item.command(*this);
      return true;
    }
  }
  return false;
}

bool MemoryWindowSystem::close(WindowKey window) { return requestClose(window); }

void MemoryWindowSystem::press(Key key, KeyModifiers modifiers) {
  // A shown box takes every key: the others are swallowed and never reach the window behind it.
  if (shown_) {
    if (key == Key::Enter || key == Key::Escape || key == Key::Space) shown_.reset();
    return;
  }
  MemoryWindow* window = activeWindow();
  // The binding's shared key rules go first; only keys they leave unhandled are treated below.
  if (window == nullptr || handleKey(window->key, key, modifiers)) return;
  if (key == Key::Backspace && window->focus != nullptr &&
      window->focus->kind == ControlKind::EditBox && window->focus->enabled &&
      !window->focus->readOnly) {
    std::string& text = window->texts[std::string(window->focus->name)];
    if (window->selected) {
      text.clear();
    } else {
      // The last character, whole: its UTF-8 continuation bytes too.
      while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) {
        text.pop_back();
      }
      // Removes the lead byte, or a plain ASCII character. For 框, bytes E6 A1 86, the loop drops
      // 86 and A1, and this drops E6.
      if (!text.empty()) text.pop_back();
    }
    window->selected = false;
    return;
  }
  // Space acts on a button only; in an edit box it adds nothing here, as text comes through
  // typeIntoFocus.
  if (key == Key::Space && window->focus != nullptr && window->focus->kind == ControlKind::Button) {
    click(window->key, window->focus->name);
  }
}

bool MemoryWindowSystem::typeIntoFocus(std::string_view text) {
  MemoryWindow* window = shown_ ? nullptr : activeWindow();
  if (window == nullptr || window->focus == nullptr) return false;
  const ControlDefinition& box = *window->focus;
  if (box.kind != ControlKind::EditBox || !box.enabled || box.readOnly) return false;
  std::string& current = window->texts[std::string(box.name)];
  if (window->selected) current.clear();
  current += text;
  window->selected = false;
  return true;
}

void MemoryWindowSystem::minimize(WindowKey window) {
  if (MemoryWindow* instance = memoryWindow(window)) instance->minimized = true;
}

void MemoryWindowSystem::clickWindow(WindowKey window) { disabledWindowClicked(window); }

bool MemoryWindowSystem::isMinimized(WindowKey window) const {
  const MemoryWindow* instance = memoryWindow(window);
  return instance != nullptr && instance->minimized;
}

bool MemoryWindowSystem::focusedTextSelected(WindowKey window) const {
  const MemoryWindow* instance = memoryWindow(window);
  return instance != nullptr && instance->selected;
}

std::string MemoryWindowSystem::focusedControl(WindowKey window) const {
  const MemoryWindow* instance = memoryWindow(window);
  return instance != nullptr && instance->focus != nullptr ? std::string(instance->focus->name)
                                                           : std::string();
}

std::optional<Placement> MemoryWindowSystem::placement(WindowKey window) const {
  const MemoryWindow* instance = memoryWindow(window);
  return instance != nullptr ? std::optional(instance->placement) : std::nullopt;
}

// The count lives in the window, so a reopened window starts again at 0.
int MemoryWindowSystem::writeCount(WindowKey window) const {
  const MemoryWindow* instance = memoryWindow(window);
  return instance == nullptr ? 0 : instance->writes;
}

}  // namespace orvandel
