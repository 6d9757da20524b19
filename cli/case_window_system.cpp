// SPDX-License-Identifier: MIT
#include "cli/case_window_system.h"

#include "ui/model/window_definition.h"

namespace orvandel::cli {

bool CaseWindowSystem::openWindow(WindowKey key) {
  open_ = key;
  boxes_.clear();
  message_.reset();
  steps_.clear();
  for (const ControlDefinition& control : windowDefinition(key).controls) {
    if (control.kind == ControlKind::EditBox) boxes_.emplace_back(control.name, control.text);
  }
  return true;
}

std::string* CaseWindowSystem::find(WindowKey window, std::string_view control) {
  if (open_ != window) return nullptr;
  for (auto& [name, text] : boxes_) {
    if (name == control) return &text;
  }
  return nullptr;
}

std::string CaseWindowSystem::readText(WindowKey window, std::string_view control) {
  const std::string* text = find(window, control);
  return text != nullptr ? *text : std::string();
}

void CaseWindowSystem::writeText(WindowKey window, std::string_view control,
                                 std::string_view text) {
  if (std::string* box = find(window, control)) box->assign(text);
}

void CaseWindowSystem::showMessage(std::string_view text, std::string_view title, WindowKey) {
  // A click shows at most one message; keep the first should that change.
  if (!message_) message_ = ShownMessage{std::string(title), std::string(text)};
}

const std::string& CaseWindowSystem::text(std::string_view control) const {
  static const std::string kNone;
  for (const auto& [name, text] : boxes_) {
    if (name == control) return text;
  }
  return kNone;
}

}  // namespace orvandel::cli
