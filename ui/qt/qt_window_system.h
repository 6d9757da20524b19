// SPDX-License-Identifier: MIT
// The six window operations on Qt 6 Widgets. Needs a QApplication; the
// first binding made gives it the program's look (see application_look.h).
// The window rules are those of every binding
// (ui/binding/bound_window_system.h); this binding makes the widgets, runs
// Qt's event loops and reports the person's keys and activations.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QPointer>

#include "ui/binding/bound_window_system.h"
#include "ui/model/window_definition.h"

class QEventLoop;

namespace orvandel {

class TopLevelWindow;

class QtWindowSystem final : public BoundWindowSystem {
 public:
  explicit QtWindowSystem(WindowLookup lookup = windowDefinition);
  ~QtWindowSystem() override;

  // The native window of an open window, or null.
  TopLevelWindow* window(WindowKey key) const;

  // A close request from the window system; false when it is refused.
  bool closeRequested(WindowKey key);

 protected:
  // The primary screen in device pixels, at 96 DPI times the device pixel
  // ratio Qt runs at (QScreen::devicePixelRatio: QT_SCALE_FACTOR, or the
  // screen's DPI where Qt scales by it).
  Screen screen() const override;
  std::unique_ptr<OpenWindow> createNative(const WindowDefinition& definition,
                                           const Placement& placement, bool modal,
                                           OpenWindow* owner) override;
  void showNative(OpenWindow& window) override;
  void destroyNative(OpenWindow& window) override;
  void enableNative(OpenWindow& window, bool enabled) override;
  bool isNativeMinimized(const OpenWindow& window) const override;
  void restoreNative(OpenWindow& window) override;
  void raiseNative(OpenWindow& window) override;
  void runNestedLoop(WindowKey window) override;
  void runNativeLoop() override;
  void quitNativeLoop() override;
  std::string readNative(OpenWindow& window, const ControlDefinition& box) override;
  void writeNative(OpenWindow& window, const ControlDefinition& box,
                   std::string_view text) override;
  void showNativeMessage(OpenWindow* owner, std::string_view text, std::string_view title) override;
  void focusNative(OpenWindow& window, const ControlDefinition& control, bool selectText) override;
  const ControlDefinition* nativeFocus(const OpenWindow& window) const override;
  [[noreturn]] void fatal(std::string_view message) override;

 private:
  struct ScaledDefinition {
    const WindowDefinition* original;
    LayoutScale scale;
    std::vector<ControlDefinition> controls;
    WindowDefinition definition;
  };
  static qreal devicePixelRatio();
  // The definition with every pixel scaled, kept for the binding's life.
  const WindowDefinition& scaledDefinition(const WindowDefinition& definition, LayoutScale scale);

  QPointer<QEventLoop> mainLoop_;
  std::vector<std::unique_ptr<ScaledDefinition>> scaled_;
};

}  // namespace orvandel
