// SPDX-License-Identifier: MIT
// The six window operations on Qt 6 Widgets. Needs a QApplication; the
// first binding made gives it the program's look (see application_look.h).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QPointer>

#include "ui/model/window_definition.h"
#include "ui/model/window_operations.h"

class QEventLoop;

namespace orvandel {

class TopLevelWindow;

class QtWindowSystem final : public WindowOperations {
 public:
  explicit QtWindowSystem(WindowLookup lookup = windowDefinition);
  ~QtWindowSystem() override;
  QtWindowSystem(const QtWindowSystem&) = delete;
  QtWindowSystem& operator=(const QtWindowSystem&) = delete;

  bool openWindow(WindowKey key) override;
  bool openModal(WindowKey key) override;
  void runEventLoop() override;
  std::string readText(WindowKey window, std::string_view control) override;
  void writeText(WindowKey window, std::string_view control, std::string_view text) override;
  void showMessage(std::string_view text, std::string_view title, WindowKey owner) override;

  // The native window of an open window, or null.
  TopLevelWindow* window(WindowKey key) const;

 private:
  struct Instance {
    WindowKey key;
    QPointer<TopLevelWindow> widget;
    // Modal windows: each window disabled at opening, with its earlier state.
    std::vector<std::pair<WindowKey, bool>> disabled;
  };

  Instance* find(WindowKey key) const;
  TopLevelWindow* create(WindowKey key, bool modal);
  void closing(WindowKey key);
  TopLevelWindow& openWindowOrDie(WindowKey key);

  WindowLookup lookup_;
  std::vector<std::unique_ptr<Instance>> open_;  // in opening order
  QPointer<QEventLoop> mainLoop_;
};

}  // namespace orvandel
