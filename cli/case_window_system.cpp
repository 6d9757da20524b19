// SPDX-License-Identifier: MIT
#include "cli/case_window_system.h"

#include "ui/model/window_definition.h"

namespace orvandel::cli {

struct CaseWindowSystem::CaseWindow final : OpenWindow {
  std::vector<std::pair<std::string_view, std::string>> boxes;  // few: a linear search

  std::string& box(std::string_view name) {
    for (auto& [known, text] : boxes) {
      if (known == name) return text;
    }
    return boxes.emplace_back(name, std::string()).second;
  }
};

CaseWindowSystem::CaseWindowSystem() : BoundWindowSystem(windowDefinition) {}

CaseWindowSystem::~CaseWindowSystem() { destroyAll(); }

void CaseWindowSystem::openCase(WindowKey key) {
  for (WindowKey open : openWindows()) requestClose(open);
  message_.reset();
  openWindow(key);
}

std::unique_ptr<OpenWindow> CaseWindowSystem::createNative(const WindowDefinition& definition,
                                                           const Placement&, bool, OpenWindow*) {
  auto window = std::make_unique<CaseWindow>();
  for (const ControlDefinition& control : definition.controls) {
    if (control.kind == ControlKind::EditBox)
      window->boxes.emplace_back(control.name, control.text);
  }
  return window;
}

std::string CaseWindowSystem::readNative(OpenWindow& window, const ControlDefinition& box) {
  return static_cast<CaseWindow&>(window).box(box.name);
}

void CaseWindowSystem::writeNative(OpenWindow& window, const ControlDefinition& box,
                                   std::string_view text) {
  static_cast<CaseWindow&>(window).box(box.name).assign(text);
}

void CaseWindowSystem::showNativeMessage(OpenWindow*, std::string_view text,
                                         std::string_view title) {
  // A click shows at most one message; keep the first should that change.
  if (!message_) message_ = ShownMessage{std::string(title), std::string(text)};
}

void CaseWindowSystem::fatal(std::string_view message) {
  if (!fatal_) fatal_ = std::string(message);
}

const std::string& CaseWindowSystem::text(std::string_view control) const {
  static const std::string kNone;
  const std::vector<WindowKey> open = openWindows();
  if (open.empty()) return kNone;
  for (const auto& [name, text] : static_cast<CaseWindow&>(*find(open.back())).boxes) {
    if (name == control) return text;
  }
  return kNone;
}

}  // namespace orvandel::cli
