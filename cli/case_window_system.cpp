// SPDX-License-Identifier: MIT
#include "cli/case_window_system.h"

#include "ui/model/window_definition.h"

namespace orvandel::cli {

bool CaseWindowSystem::openWindow(WindowKey key) {
  message_.reset();
  steps_.clear();
  if (open_ == key) {
    // The same window again, as a batch opens it row after row: its boxes
    // back to their initial texts, in the storage they have.
    for (std::size_t k = 0; k < boxes_.size(); ++k) boxes_[k].second.assign(initial_[k]);
    return true;
  }
  open_ = key;
  boxes_.clear();
  initial_.clear();
  for (const ControlDefinition& control : windowDefinition(key).controls) {
    if (control.kind != ControlKind::EditBox) continue;
    boxes_.emplace_back(control.name, control.text);
    initial_.push_back(control.text);
  }
  return true;
}

std::string* CaseWindowSystem::find(WindowKey window, std::string_view control) {
  if (open_ != window || control.empty()) return nullptr;
  // A handler names its boxes by the same literals as the definition, which
  // the linker keeps once: the same address, mostly.
  for (auto& [name, text] : boxes_) {
    if (name.data() == control.data() && name.size() == control.size()) return &text;
  }
  // Otherwise by the text; the names differ in their last bytes ("编辑框1",
  // "编辑框2"): look there first.
  for (auto& [name, text] : boxes_) {
    if (!name.empty() && name.back() == control.back() && name == control) return &text;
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
    if (name.data() == control.data() && name.size() == control.size()) return text;
  }
  for (const auto& [name, text] : boxes_) {
    if (name == control) return text;
  }
  return kNone;
}

}  // namespace orvandel::cli
