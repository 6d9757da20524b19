// SPDX-License-Identifier: MIT
#include "ui/qt/frame_extents.h"

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>
#include <QWindow>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <xcb/xcb.h>

namespace orvandel {

namespace {

// The window manager answers at once; one that does not is not waited for.
constexpr auto kPatience = std::chrono::milliseconds(100);

// The atoms of the request, of the answer and of the list of supported
// hints. An X server keeps its atoms as long as it runs: they are asked for
// once per connection, all three in one round trip.
struct Atoms {
  xcb_atom_t request = XCB_ATOM_NONE;
  xcb_atom_t extents = XCB_ATOM_NONE;
  xcb_atom_t supported = XCB_ATOM_NONE;
};

const Atoms& atomsOf(xcb_connection_t* connection) {
  static xcb_connection_t* askedOn = nullptr;
  static Atoms atoms;
  if (askedOn == connection) return atoms;
  const char* const names[] = {"_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS",
                               "_NET_SUPPORTED"};
  xcb_intern_atom_cookie_t cookies[3];
  for (int i = 0; i < 3; ++i) {
    cookies[i] =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(names[i])), names[i]);
  }
  xcb_atom_t* const answers[] = {&atoms.request, &atoms.extents, &atoms.supported};
  bool all = true;
  for (int i = 0; i < 3; ++i) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
    *answers[i] = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    all = all && reply != nullptr;
    std::free(reply);
  }
  // A connection that failed to answer is asked again next time.
  askedOn = all ? connection : nullptr;
  return atoms;
}

// The CARDINAL values of `property` on `window`, as many as `count` asks.
bool readCardinals(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                   uint32_t count, uint32_t* values) {
  const xcb_get_property_cookie_t cookie =
      xcb_get_property(connection, 0, window, property, XCB_ATOM_CARDINAL, 0, count);
  xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
  const bool read = reply != nullptr && reply->type == XCB_ATOM_CARDINAL && reply->format == 32 &&
                    reply->value_len == count;
  if (read) {
    const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
    for (uint32_t i = 0; i < count; ++i) values[i] = data[i];
  }
  std::free(reply);
  return read;
}

// Whether the window manager lists `atom` among the hints it supports.
bool supported(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t list, xcb_atom_t atom) {
  const xcb_get_property_cookie_t cookie =
      xcb_get_property(connection, 0, root, list, XCB_ATOM_ATOM, 0, 4096);
  xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
  bool found = false;
  if (reply != nullptr && reply->type == XCB_ATOM_ATOM && reply->format == 32) {
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    for (uint32_t i = 0; i < reply->value_len && !found; ++i) found = atoms[i] == atom;
  }
  std::free(reply);
  return found;
}

}  // namespace

QMargins askedFrameExtents(QWindow& window) {
  auto* x11 =
      qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr) return {};
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const Atoms& atoms = atomsOf(connection);
  const xcb_atom_t request = atoms.request;
  const xcb_atom_t extents = atoms.extents;
  // Asked at each window: a window manager may have started since.
  if (request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE ||
      !supported(connection, root, atoms.supported, request)) {
    return {};
  }
  const auto id = static_cast<xcb_window_t>(window.winId());
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = id;
  message.type = request;
  xcb_send_event(connection, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection);
  // Left, right, top, bottom, in device pixels.
  uint32_t frame[4] = {};
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!readCardinals(connection, id, extents, 4, frame)) {
    if (std::chrono::steady_clock::now() >= deadline) return {};
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  const double scale = window.devicePixelRatio();
  const auto logical = [scale](uint32_t pixels) {
    return static_cast<int>(std::lround(static_cast<double>(pixels) / scale));
  };
  return QMargins(logical(frame[0]), logical(frame[2]), logical(frame[1]), logical(frame[3]));
}

}  // namespace orvandel
