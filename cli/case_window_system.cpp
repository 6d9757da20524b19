// SPDX-License-Identifier: MIT
#include "cli/case_window_system.h"

#include "ui/model/window_definition.h"

namespace orvandel::cli {

// The text of each control, in the definition's order (only the edit
// boxes' are used): a box is found by its place in the definition.
struct CaseWindowSystem::CaseWindow final : OpenWindow {
  std::vector<std::string> texts;

  std::string& box(const ControlDefinition& control) {
    return texts[static_cast<std::size_t>(&control - definition->controls.data())];
  }
  // Every box back at its initial text; the strings keep their storage.
  void reset() {
    for (std::size_t k = 0; k < texts.size(); ++k) {
      const ControlDefinition& control = definition->controls[k];
      if (control.kind == ControlKind::EditBox) texts[k].assign(control.text);
    }
  }
};

CaseWindowSystem::CaseWindowSystem() : BoundWindowSystem(windowDefinition) {}

CaseWindowSystem::~CaseWindowSystem() { destroyAll(); }

CaseWindowSystem::CaseWindow* CaseWindowSystem::caseWindow() const {
  const auto& windows = open();
  for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
    if (!(*window)->closing) return static_cast<CaseWindow*>(window->get());
  }
  return nullptr;
}

void CaseWindowSystem::openCase(WindowKey key) {
  message_.reset();
  steps_.clear();
  // The window of the case before, with every box at its initial text, is
  // the window built afresh; building it again each row would cost more
  // than the calculation.
  if (open().size() == 1 && caseWindow() != nullptr && caseWindow()->key == key) {
    caseWindow()->reset();
    return;
  }
  for (WindowKey open : openWindows()) requestClose(open);
  openWindow(key);
}

std::unique_ptr<OpenWindow> CaseWindowSystem::createNative(const WindowDefinition& definition,
                                                           const Placement&, bool, OpenWindow*) {
  auto window = std::make_unique<CaseWindow>();
  window->definition = &definition;
  window->texts.resize(definition.controls.size());
  window->reset();
  return window;
}

std::string CaseWindowSystem::readNative(OpenWindow& window, const ControlDefinition& box) {
  return static_cast<CaseWindow&>(window).box(box);
}

void CaseWindowSystem::writeNative(OpenWindow& window, const ControlDefinition& box,
                                   std::string_view text) {
  static_cast<CaseWindow&>(window).box(box).assign(text);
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
  CaseWindow* window = caseWindow();
  if (window == nullptr) return kNone;
  const ControlDefinition* box = findControl(*window->definition, control);
  return box != nullptr && box->kind == ControlKind::EditBox ? window->box(*box) : kNone;
}

}  // namespace orvandel::cli
