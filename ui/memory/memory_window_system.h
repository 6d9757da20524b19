// SPDX-License-Identifier: MIT
// The six window operations without a screen: open windows are kept as box
// texts and enabled states, and each message box shown is recorded. The
// person at the keyboard is played by the test: it types, clicks and closes
// through the methods below, and answers modal windows through a callback.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "ui/model/window_definition.h"
#include "ui/model/window_operations.h"

namespace orvandel {

struct RecordedMessage {
  std::string text;
  std::string title;
  std::optional<WindowKey> owner;  // none when the named owner was not open
  friend bool operator==(const RecordedMessage&, const RecordedMessage&) = default;
};

// For test output: the message as text, title and owner.
std::ostream& operator<<(std::ostream& out, const RecordedMessage& message);

class MemoryWindowSystem final : public WindowOperations {
 public:
  // What the person does while a modal window is open; when it returns
  // without closing the window, the window is closed for it.
  using ModalSession = std::function<void(MemoryWindowSystem&, WindowKey)>;

  explicit MemoryWindowSystem(WindowLookup lookup = windowDefinition);

  bool openWindow(WindowKey key) override;
  bool openModal(WindowKey key) override;
  void runEventLoop() override;
  std::string readText(WindowKey window, std::string_view control) override;
  void writeText(WindowKey window, std::string_view control, std::string_view text) override;
  void showMessage(std::string_view text, std::string_view title, WindowKey owner) override;

  void setModalSession(ModalSession session) { modalSession_ = std::move(session); }
  // What the person does in runEventLoop; afterwards every window still open
  // is closed, as when the person ends the program.
  void setEventLoopSession(std::function<void(MemoryWindowSystem&)> session) {
    eventLoopSession_ = std::move(session);
  }

  // The person's actions. Each does what the real window would allow and
  // returns false where it would refuse (a disabled or read-only box, a
  // disabled window, a window that is not open).
  bool type(WindowKey window, std::string_view control, std::string_view text);
  bool click(WindowKey window, std::string_view button);
  bool chooseMenuCommand(WindowKey window, std::string_view command);
  bool close(WindowKey window);

  bool isOpen(WindowKey window) const;
  bool isWindowEnabled(WindowKey window) const;
  std::vector<WindowKey> openWindows() const;  // in the order they were opened
  const std::vector<RecordedMessage>& messages() const { return messages_; }
  void clearMessages() { messages_.clear(); }
  // Fatal errors that readText or writeText would have ended the program with.
  const std::vector<std::string>& fatalErrors() const { return fatalErrors_; }
  // How many writeText calls reached each open window since it opened.
  int writeCount(WindowKey window) const;

 private:
  struct Instance {
    WindowKey key;
    const WindowDefinition* definition;
    std::map<std::string, std::string, std::less<>> texts;
    bool enabled = true;
    std::vector<WindowKey> disabledByMe;
    int writes = 0;
  };

  Instance* find(WindowKey key);
  const Instance* find(WindowKey key) const;
  void create(WindowKey key, bool modal);
  void destroy(WindowKey key);
  void fatal(std::string_view message);

  WindowLookup lookup_;
  ModalSession modalSession_;
  std::function<void(MemoryWindowSystem&)> eventLoopSession_;
  std::vector<std::unique_ptr<Instance>> open_;  // stable while modal sessions nest
  std::vector<RecordedMessage> messages_;
  std::vector<std::string> fatalErrors_;
};

}  // namespace orvandel
