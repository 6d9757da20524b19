// SPDX-License-Identifier: MIT
#include "cli/case_window_system.h"

#include "cli/short_copy.h"
#include "ui/model/window_definition.h"

namespace orvandel::cli {

namespace {

// A box's text: a short one (every number a box holds) in place, so that
// writing a box or setting it back copies its bytes and nothing more.
class BoxText {
 public:
  std::string_view view() const {
    return long_ ? std::string_view(longText_) : std::string_view(short_, size_);
  }
  void assign(std::string_view text) {
    long_ = text.size() > sizeof short_;
    if (long_) {
      longText_.assign(text);
    } else {
      copyShort(short_, text.data(), text.size());
      size_ = text.size();
    }
  }

 private:
  char short_[48];
  std::size_t size_ = 0;
  bool long_ = false;
  std::string longText_;  // its storage is kept
};

}  // namespace

// The text of each control, in the definition's order (only the edit
// boxes' are used): a box is found by its place in the definition.
struct CaseWindowSystem::CaseWindow final : OpenWindow {
  std::vector<BoxText> texts;
  std::vector<std::size_t> editBoxes;  // their places, among labels and pictures

  BoxText& box(const ControlDefinition& control) {
    return texts[static_cast<std::size_t>(&control - definition->controls.data())];
  }
  // Every box back at its initial text.
  void reset() {
    for (const std::size_t k : editBoxes) texts[k].assign(definition->controls[k].text);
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
  kept_->clear();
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
  for (std::size_t k = 0; k < definition.controls.size(); ++k) {
    if (definition.controls[k].kind == ControlKind::EditBox) window->editBoxes.push_back(k);
  }
  window->reset();
  return window;
}

std::string CaseWindowSystem::readNative(OpenWindow& window, const ControlDefinition& box) {
  return std::string(static_cast<CaseWindow&>(window).box(box).view());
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

std::string_view CaseWindowSystem::text(WindowKey key, std::string_view control) {
  const ControlDefinition* box = nullptr;
  OpenWindow* window = findBox(key, control, box);
  return window != nullptr ? static_cast<CaseWindow*>(window)->box(*box).view()
                           : std::string_view();
}

}  // namespace orvandel::cli
