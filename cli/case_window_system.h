// SPDX-License-Identifier: MIT
// The window operations of the command line: one calculator window at a
// time, kept as its box texts, and the first message box it would show.
// Nothing is drawn and nobody waits for a button.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/formulas/formula_steps.h"
#include "ui/model/window_operations.h"

namespace orvandel::cli {

struct ShownMessage {
  std::string title;
  std::string text;
};

class CaseWindowSystem final : public WindowOperations {
 public:
  // Builds the window afresh from its definition, every box at its initial
  // text, and forgets any message and any steps.
  bool openWindow(WindowKey key) override;
  bool openModal(WindowKey key) override { return openWindow(key); }
  void runEventLoop() override {}
  std::string readText(WindowKey window, std::string_view control) override;
  void writeText(WindowKey window, std::string_view control, std::string_view text) override;
  void showMessage(std::string_view text, std::string_view title, WindowKey owner) override;
  // The steps of the formula that the last click evaluated.
  FormulaSteps* formulaSteps() override { return &steps_; }
  const FormulaSteps& steps() const { return steps_; }

  // The box text as it stands, without the copy readText makes.
  const std::string& text(std::string_view control) const;
  const std::optional<ShownMessage>& message() const { return message_; }

 private:
  std::string* find(WindowKey window, std::string_view control);

  std::optional<WindowKey> open_;
  std::vector<std::pair<std::string_view, std::string>> boxes_;  // few: a linear search
  std::vector<std::string_view> initial_;                        // each box's initial text
  std::optional<ShownMessage> message_;
  FormulaSteps steps_;
};

}  // namespace orvandel::cli
