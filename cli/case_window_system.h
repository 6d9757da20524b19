// SPDX-License-Identifier: MIT
// The window operations of the command line: one calculator window at a
// time, kept as its box texts, and the first message box it would show.
// Nothing is drawn and nobody waits for a button: a modal window stays open
// for the batch to fill and click, and a message box is recorded. The
// window rules are those of every binding (ui/binding/bound_window_system.h).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/formulas/formula_steps.h"
#include "ui/binding/bound_window_system.h"

namespace orvandel::cli {

struct ShownMessage {
  std::string title;
  std::string text;
};

class CaseWindowSystem final : public BoundWindowSystem {
 public:
  CaseWindowSystem();
  ~CaseWindowSystem() override;

  // Closes the case before, builds the window afresh from its definition,
  // every box at its initial text, and forgets any message and any steps.
  void openCase(WindowKey key);

  // The steps of the formula that the last click evaluated, kept in
  // `steps` from here on (in the system's own when null), so that a caller
  // that keeps them need not copy them.
  void keepStepsIn(FormulaSteps* steps) { kept_ = steps != nullptr ? steps : &steps_; }
  FormulaSteps* formulaSteps() override { return kept_; }
  const FormulaSteps& steps() const { return *kept_; }

  // The box text as it stands, without the copy readText makes; empty when
  // the window is not open or has no such box.
  std::string_view text(WindowKey key, std::string_view control);
  const std::optional<ShownMessage>& message() const { return message_; }
  // The fatal error an operation would have ended a program with; no
  // handler of the calculators reaches one.
  const std::optional<std::string>& fatalError() const { return fatal_; }

 protected:
  Screen screen() const override { return {}; }
  std::unique_ptr<OpenWindow> createNative(const WindowDefinition& definition, const Placement&,
                                           bool, OpenWindow*) override;
  void showNative(OpenWindow&) override {}
  void destroyNative(OpenWindow&) override {}
  void enableNative(OpenWindow&, bool) override {}
  bool isNativeMinimized(const OpenWindow&) const override { return false; }
  void restoreNative(OpenWindow&) override {}
  void raiseNative(OpenWindow&) override {}
  void runNestedLoop(WindowKey) override {}
  void runNativeLoop() override {}
  void quitNativeLoop() override {}
  std::string readNative(OpenWindow& window, const ControlDefinition& box) override;
  void writeNative(OpenWindow& window, const ControlDefinition& box,
                   std::string_view text) override;
  void showNativeMessage(OpenWindow* owner, std::string_view text, std::string_view title) override;
  void focusNative(OpenWindow&, const ControlDefinition&, bool) override {}
  const ControlDefinition* nativeFocus(const OpenWindow&) const override { return nullptr; }
  void fatal(std::string_view message) override;

 private:
  struct CaseWindow;
  // The last open window, or null.
  CaseWindow* caseWindow() const;
  std::optional<ShownMessage> message_;
  std::optional<std::string> fatal_;
  FormulaSteps steps_;
  FormulaSteps* kept_ = &steps_;
};

}  // namespace orvandel::cli
