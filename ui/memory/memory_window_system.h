// SPDX-License-Identifier: MIT
// The six window operations without a screen: open windows are kept as box
// texts, enabled states and a focused control, and each message box shown
// is recorded. The window rules are those of every binding
// (ui/binding/bound_window_system.h). The person at the keyboard is played
// by the test: it types, clicks and closes through the methods below, and
// answers modal windows through a callback or through posted tasks.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "ui/binding/bound_window_system.h"
#include "ui/model/window_definition.h"

namespace orvandel {

struct RecordedMessage {
  std::string text;
  std::string title;
  std::optional<WindowKey> owner;  // none when the named owner was not open
  friend bool operator==(const RecordedMessage&, const RecordedMessage&) = default;
};

// For test output: the message as text, title and owner.
std::ostream& operator<<(std::ostream& out, const RecordedMessage& message);

class MemoryWindowSystem final : public BoundWindowSystem {
 public:
  // What the person does while a modal window is open; when it returns
  // without closing the window, the window is closed for it.
  using ModalSession = std::function<void(MemoryWindowSystem&, WindowKey)>;

  explicit MemoryWindowSystem(WindowLookup lookup = windowDefinition, Screen screen = {});
  ~MemoryWindowSystem() override;

  void setModalSession(ModalSession session) { modalSession_ = std::move(session); }
  // What the person does in runEventLoop; afterwards every window still open
  // is closed, as when the person ends the program.
  void setEventLoopSession(std::function<void(MemoryWindowSystem&)> session) {
    eventLoopSession_ = std::move(session);
  }
  // From now on the event loops, modal windows and message boxes wait for
  // tasks posted from another thread (the person's) and run them in order,
  // until their window has closed or their box has been dismissed.
  void runPostedTasks() { postedTasks_ = true; }
  void post(std::function<void()> task);
  // Runs posted tasks until `done` holds (checked after each task).
  void runPostedTasksUntil(const std::function<bool()>& done);

  // The person's actions. Each does what the real window would allow and
  // returns false where it would refuse (a disabled or read-only box, a
  // disabled window, a window that is not open).
  bool type(WindowKey window, std::string_view control, std::string_view text);
  bool click(WindowKey window, std::string_view button);
  bool chooseMenuCommand(WindowKey window, std::string_view command);
  bool close(WindowKey window);
  // Keys and text go to the active window's focused control, or to the
  // message box while one is shown (Enter, Esc and Space dismiss it).
  void press(Key key, KeyModifiers modifiers = {});
  bool typeIntoFocus(std::string_view text);
  void minimize(WindowKey window);
  // A click anywhere on a window, as on a disabled one behind a modal.
  void clickWindow(WindowKey window);

  bool isMinimized(WindowKey window) const;
  // The name of the control with the focus, empty when none has it.
  std::string focusedControl(WindowKey window) const;
  bool focusedTextSelected(WindowKey window) const;
  std::optional<Placement> placement(WindowKey window) const;
  // The message box being shown (posted-task mode), and its dismissal.
  const std::optional<RecordedMessage>& shownMessage() const { return shown_; }
  void dismissMessage() { shown_.reset(); }

  const std::vector<RecordedMessage>& messages() const { return messages_; }
  void clearMessages() { messages_.clear(); }
  // Fatal errors that readText or writeText would have ended the program with.
  const std::vector<std::string>& fatalErrors() const { return fatalErrors_; }
  // How many writeText calls reached each open window since it opened.
  int writeCount(WindowKey window) const;

 protected:
  Screen screen() const override { return screen_; }
  std::unique_ptr<OpenWindow> createNative(const WindowDefinition& definition,
                                           const Placement& placement, bool modal,
                                           OpenWindow* owner) override;
  void showNative(OpenWindow&) override {}
  void destroyNative(OpenWindow&) override {}
  void enableNative(OpenWindow&, bool) override {}
  bool isNativeMinimized(const OpenWindow& window) const override;
  void restoreNative(OpenWindow& window) override;
  void raiseNative(OpenWindow&) override {}
  void runNestedLoop(WindowKey window) override;
  void runNativeLoop() override;
  void quitNativeLoop() override {}
  std::string readNative(OpenWindow& window, const ControlDefinition& box) override;
  void writeNative(OpenWindow& window, const ControlDefinition& box,
                   std::string_view text) override;
  void showNativeMessage(OpenWindow* owner, std::string_view text, std::string_view title) override;
  void focusNative(OpenWindow& window, const ControlDefinition& control, bool selectText) override;
  const ControlDefinition* nativeFocus(const OpenWindow& window) const override;
  void fatal(std::string_view message) override { fatalErrors_.emplace_back(message); }

 private:
  struct MemoryWindow;
  MemoryWindow* memoryWindow(WindowKey key) const;
  // The window that takes keys: the last one opened that is enabled.
  MemoryWindow* activeWindow() const;
  template <typename Done>
  void runTasksUntil(Done done);

  Screen screen_;
  ModalSession modalSession_;
  std::function<void(MemoryWindowSystem&)> eventLoopSession_;
  std::vector<RecordedMessage> messages_;
  std::vector<std::string> fatalErrors_;
  std::optional<RecordedMessage> shown_;
  bool postedTasks_ = false;
  std::mutex tasksMutex_;
  std::condition_variable tasksPosted_;
  std::deque<std::function<void()>> tasks_;
};

}  // namespace orvandel
