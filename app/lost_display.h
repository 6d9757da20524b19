// SPDX-License-Identifier: MIT
#pragma once

namespace orvandel {

// While it lives, a program whose X connection breaks ends with status −1
// (255), as when there is no display at start. Qt's xcb plugin ends such a
// program with exit(1) from inside its event loop, past every message
// handler; the check runs among the exit handlers. Make it after the
// QApplication, so that it goes before the application and its connection.
class LostDisplayGuard {
 public:
  LostDisplayGuard();
  ~LostDisplayGuard();
  LostDisplayGuard(const LostDisplayGuard&) = delete;
  LostDisplayGuard& operator=(const LostDisplayGuard&) = delete;
};

}  // namespace orvandel
