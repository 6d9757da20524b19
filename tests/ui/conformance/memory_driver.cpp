// SPDX-License-Identifier: MIT
// The conformance driver of the in-memory window system: no screen; the
// person's keys and clicks go through the system's own person methods.
#include <algorithm>
#include <atomic>
#include <thread>

#include "tests/ui/conformance/conformance_driver.h"
#include "tests/ui/conformance/person_thread.h"
#include "ui/memory/memory_window_system.h"

namespace orvandel::conformance {
namespace {

// Packs the channels as 0xRRGGBB: {212, 208, 200} becomes 0xD4D0C8. Each is widened to unsigned
// before it is shifted.
unsigned hex(Rgb rgb) {
  return (unsigned{rgb.red} << 16) | (unsigned{rgb.green} << 8) | unsigned{rgb.blue};
}

// The person's thread touches ui_ directly only through `post`; the rest goes through act or ask
// and so runs on the thread that called `run`. Actions use act, which waits for the events they
// cause, and questions use ask, which brings back an answer.
class MemoryDriver final : public Driver {
 public:
  explicit MemoryDriver(const Setup& setup)
      : setup_(setup),
        ui_(windowDefinition, setup.screen),
        person_([this](std::function<void()> task) { ui_.post(std::move(task)); }) {
    ui_.runPostedTasks();
  }

  // The calling thread becomes the user-interface thread and `person` plays on a second one. What
  // the person posts waits in the queue until a loop here runs it.
  void run(const std::function<void()>& person) override {
    std::atomic<bool> done = false;
    std::thread beside([&] {
      person();
      // Whatever is left open is closed, the message box first.
      while (!person_.ask([&] { return ui_.openWindows().empty(); })) {
        // Closes one thing in each pass and then asks again, so the loops a message box or modal
        // window had opened can unwind in between. The last window in the list goes first, since
        // those below it are disabled while it is open.
        person_.act([&] {
          if (ui_.shownMessage()) {
            ui_.dismissMessage();
          } else {
            ui_.close(ui_.openWindows().back());
          }
        });
      }
      // Set before the empty task is posted. That task wakes the wait below, which then finds
      // `done` true; the other way round it could look too early and sleep on.
      done = true;
      ui_.post([] {});
    });
    ui_.openWindow(WindowKey::MainWindow);
    ui_.runEventLoop();
    // The person still asks whether windows are open after the last one has closed and the event
    // loop has ended. Without someone to run those tasks, the person would wait for ever and so
    // would the join.
    ui_.runPostedTasksUntil([&] { return done.load(); });
    beside.join();
  }

  void chooseMenuCommand(std::string_view command) override {
    // The view is captured without copying its text, which holds because act returns only after
    // the task has run. If the command opens a modal window, that window's loop answers act's
    // marker, so the person goes on while it is open.
    person_.act([this, command] { ui_.chooseMenuCommand(WindowKey::MainWindow, command); });
  }
  void typeText(std::string_view text) override {
    person_.act([this, text] { ui_.typeIntoFocus(text); });
  }
  void press(Key key, KeyModifiers modifiers) override {
    person_.act([this, key, modifiers] { ui_.press(key, modifiers); });
  }
  void clickButton(WindowKey window, std::string_view button) override {
    person_.act([this, window, button] { ui_.click(window, button); });
  }
  void clickWindow(WindowKey window) override {
    person_.act([this, window] { ui_.clickWindow(window); });
  }
  void minimize(WindowKey window) override {
    person_.act([this, window] { ui_.minimize(window); });
  }
  void requestClose(WindowKey window) override {
    person_.act([this, window] { ui_.close(window); });
  }
  void dismissMessage() override {
    person_.act([this] { ui_.dismissMessage(); });
  }
  bool callOpenWindow(WindowKey window) override {
    // ask answers only when the query has returned, so if openWindow stayed in a modal loop the
    // person would wait until that window closed.
    return person_.ask([this, window] { return ui_.openWindow(window); });
  }
  std::string fatalErrorOfReading(WindowKey window, std::string_view control) override {
    return person_.ask([this, window, control] {
      std::string error;
      // Catches the message instead of letting it end the program. The handler refers to the local
      // `error`, so it is removed before this function returns; a reading that succeeds leaves
      // `error` empty.
      ui_.interceptFatalErrors([&](std::string_view message) { error = message; });
      ui_.readText(window, control);
      ui_.interceptFatalErrors(nullptr);
      return error;
    });
  }
  bool isOpen(WindowKey window) override {
    return person_.ask([this, window] { return ui_.isOpen(window); });
  }
  int instancesOf(WindowKey window) override {
    return person_.ask([this, window] {
      const std::vector<WindowKey> open = ui_.openWindows();
      return static_cast<int>(std::count(open.begin(), open.end(), window));
    });
  }
  bool isEnabled(WindowKey window) override {
    return person_.ask([this, window] { return ui_.isWindowEnabled(window); });
  }
  bool isMinimized(WindowKey window) override {
    return person_.ask([this, window] { return ui_.isMinimized(window); });
  }
  bool isActive(WindowKey window) override {
    // The active window is the last enabled one; none while a box shows.
    return person_.ask([this, window] {
      if (ui_.shownMessage() || !ui_.isWindowEnabled(window) || ui_.isMinimized(window)) {
        return false;
      }
      const std::vector<WindowKey> open = ui_.openWindows();
      // Searches from the end of the list and stops at the first enabled window; only that one
      // counts as active, even if others further down are enabled too.
      for (auto key = open.rbegin(); key != open.rend(); ++key) {
        if (ui_.isWindowEnabled(*key)) return *key == window;
      }
      return false;
    });
  }
  std::string controlText(WindowKey window, std::string_view control) override {
    return person_.ask([this, window, control] {
      const WindowDefinition* definition = ui_.definitionOf(window);
      const ControlDefinition* c = definition ? findControl(*definition, control) : nullptr;
      // An unknown control gives an empty text here, not the fatal error that readText would
      // raise. Edit boxes are read live; captions come from the definition.
      if (c == nullptr) return std::string();
      return c->kind == ControlKind::EditBox ? ui_.readText(window, control) : std::string(c->text);
    });
  }
  std::string focusedControl(WindowKey window) override {
    return person_.ask([this, window] { return ui_.focusedControl(window); });
  }
  bool focusedTextSelected(WindowKey window) override {
    return person_.ask([this, window] { return ui_.focusedTextSelected(window); });
  }
  std::optional<ShownMessage> shownMessage() override {
    return person_.ask([this]() -> std::optional<ShownMessage> {
      if (!ui_.shownMessage()) return std::nullopt;
      const RecordedMessage& m = *ui_.shownMessage();
      // Copied on the user-interface thread, so the answer stays valid after the box is dismissed.
      return ShownMessage{m.title, m.text, "确定", m.owner};
    });
  }
  std::optional<OuterRect> outerRect(WindowKey window) override {
    return person_.ask([this, window]() -> std::optional<OuterRect> {
      const std::optional<Placement> p = ui_.placement(window);
      if (!p) return std::nullopt;
      return OuterRect{p->left, p->top, p->width, p->height};
    });
  }
  ControlColours coloursOf(WindowKey window, std::string_view control) override {
    return person_.ask([this, window, control] {
      // Both lookups are dereferenced unchecked, so the window and the control must exist. The
      // colours are worked out by drawColoursOf, as there are no pixels to read.
      const ControlDefinition* c = findControl(*ui_.definitionOf(window), control);
      SystemColours system;
      if (setup_.highContrast) {
        // Black and white in turn, with the last member set to true; this has to agree with the
        // white on black that labelsReadableInTheScheme expects.
        system = {{0, 0, 0}, {255, 255, 255}, {0, 0, 0}, {255, 255, 255}, true};
      }
      const DrawColours colours = drawColoursOf(*c, system);
      return ControlColours{hex(colours.text), hex(colours.background)};
    });
  }
  // Nothing runs between showing a modal window and disabling the others.
  bool othersTookInputOnceModalVisible() override { return false; }

 private:
  Setup setup_;
  // Declared before person_, whose posting function uses it, so it is built earlier and destroyed
  // later.
  MemoryWindowSystem ui_;
  PersonThread person_;
};

}  // namespace

// Every binding's driver file defines this same function, so a test program links exactly one of
// them.
std::unique_ptr<Driver> makeDriver(const Setup& setup) {
  return std::make_unique<MemoryDriver>(setup);
}

}  // namespace orvandel::conformance
