// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include <QImage>
#include <QObject>
#include <QTimer>

namespace orvandel::testing {

// A message box as it was shown.
struct SeenMessageBox {
  std::string title;
  std::string text;
  std::vector<std::string> buttons;  // texts, in the box's order
  bool hasIcon = false;
  bool buttonsHaveIcons = false;  // an icon on any of its buttons
  std::string owner;              // objectName of the owning window, empty without one
  bool modal = false;             // application-modal
  QImage picture;                 // the box as it was drawn
};

// Dismisses message boxes from a timer so that no test hangs on one. Boxes
// that the test announced with expect() are recorded and closed with their
// OK button; any other box fails the running test and is closed as well.
class MessageBoxWatchdog final : public QObject {
 public:
  MessageBoxWatchdog();
  ~MessageBoxWatchdog() override;

  void expect(int count = 1) { expected_ += count; }
  int stillExpected() const { return expected_; }
  const std::vector<SeenMessageBox>& seen() const { return seen_; }

 private:
  void poll();

  QTimer timer_;
  int expected_ = 0;
  std::vector<SeenMessageBox> seen_;
};

}  // namespace orvandel::testing
