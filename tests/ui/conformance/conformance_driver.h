// SPDX-License-Identifier: MIT
// What the conformance table needs of a binding, as a person at the screen
// would see and do it. Each binding has one driver; the table
// (conformance_table.cpp) is written once against this interface.
//
// `run` starts the program on the binding (the main window opened with
// openWindow, then runEventLoop) and plays `person` beside it; every other
// method is called by the person and returns once the binding has dealt
// with what it did, also when that opened a modal window or a message box.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ui/binding/window_rules.h"
#include "ui/model/window_key.h"

namespace orvandel::conformance {

struct Setup {
  Screen screen{};
  bool highContrast = false;  // a high-contrast colour scheme, black face
};

struct ShownMessage {
  std::string title, text, button;
  std::optional<WindowKey> owner;
};

struct OuterRect {
  int left, top, width, height;
  friend bool operator==(const OuterRect&, const OuterRect&) = default;
};

// A colour as 0xRRGGBB.
struct ControlColours {
  unsigned text, background;
  friend bool operator==(const ControlColours&, const ControlColours&) = default;
};

class Driver {
 public:
  virtual ~Driver() = default;

  virtual void run(const std::function<void()>& person) = 0;

  // The person's actions.
  virtual void chooseMenuCommand(std::string_view command) = 0;  // of the main window
  virtual void typeText(std::string_view text) = 0;              // into the focused control
  virtual void press(Key key, KeyModifiers modifiers = {}) = 0;
  virtual void clickButton(WindowKey window, std::string_view button) = 0;
  virtual void clickWindow(WindowKey window) = 0;  // on a spot no other window covers
  virtual void minimize(WindowKey window) = 0;
  virtual void requestClose(WindowKey window) = 0;  // the close button
  virtual void dismissMessage() = 0;                // the box's OK button

  // The program's own calls, made on the user-interface thread.
  virtual bool callOpenWindow(WindowKey window) = 0;
  // The fatal error that readText on the box would end the program with.
  virtual std::string fatalErrorOfReading(WindowKey window, std::string_view control) = 0;

  // What the person sees.
  virtual bool isOpen(WindowKey window) = 0;
  virtual int instancesOf(WindowKey window) = 0;
  virtual bool isEnabled(WindowKey window) = 0;
  virtual bool isMinimized(WindowKey window) = 0;
  virtual bool isActive(WindowKey window) = 0;
  // The text any control shows: an edit box's text, a label's or a button's
  // caption.
  virtual std::string controlText(WindowKey window, std::string_view control) = 0;
  // The name of the control with the keyboard focus; empty when none.
  virtual std::string focusedControl(WindowKey window) = 0;
  // Whether the whole text of the focused edit box is selected.
  virtual bool focusedTextSelected(WindowKey window) = 0;
  virtual std::optional<ShownMessage> shownMessage() = 0;
  virtual std::optional<OuterRect> outerRect(WindowKey window) = 0;
  virtual ControlColours coloursOf(WindowKey window, std::string_view control) = 0;
  // Whether, since `run` began, a window of the program other than the
  // topmost modal one could take input while that modal window was visible.
  virtual bool othersTookInputOnceModalVisible() = 0;
  // How many device pixels a placement may be off by: a binding that places
  // windows on a grid of device-independent pixels at a fractional device
  // pixel ratio cannot reach every device pixel.
  virtual int placementTolerance() const { return 0; }
  // Where a binding cannot meet a row, the limit of its platform; the row
  // is skipped with that reason.
  virtual std::optional<std::string> platformLimit(std::string_view row) const {
    (void)row;
    return std::nullopt;
  }
};

// Made by each binding's driver file.
std::unique_ptr<Driver> makeDriver(const Setup& setup);

}  // namespace orvandel::conformance
