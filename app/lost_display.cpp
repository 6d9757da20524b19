// SPDX-License-Identifier: MIT
#include "app/lost_display.h"

#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>

#include <QGuiApplication>

namespace orvandel {

namespace {

xcb_connection_t* watched = nullptr;

void endWithMinusOneIfTheDisplayWasLost() {
  if (watched != nullptr && xcb_connection_has_error(watched) != 0) std::_Exit(255);
}

}  // namespace

LostDisplayGuard::LostDisplayGuard() {
  auto* x11 =
      qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || x11->connection() == nullptr) return;
  // A write to a server that has gone must break the connection, not end
  // the program by a signal first.
  std::signal(SIGPIPE, SIG_IGN);
  static const bool registered = std::atexit(endWithMinusOneIfTheDisplayWasLost) == 0;
  (void)registered;
  watched = x11->connection();
}

LostDisplayGuard::~LostDisplayGuard() { watched = nullptr; }

}  // namespace orvandel
