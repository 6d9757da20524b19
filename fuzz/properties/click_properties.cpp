// SPDX-License-Identifier: MIT
#include "fuzz/properties/click_properties.h"

#include <algorithm>
#include <map>

#include "fuzz/properties/number_properties.h"
#include "ui/calculators/calculator_rows.h"
#include "ui/calculators/calculator_boxes.h"
#include "ui/memory/memory_window_system.h"

namespace orvandel::hardening {

namespace {

// A result as a click writes it: a special text, or a number rounded to at
// most three decimals, in exponent form only from 10^13 on.
std::string checkResultText(std::string_view t) {
  // A text that fails as a finite number falls through to the last line, where only the five
  // special texts pass.
  if (std::string e = checkFormatGrammar(t, 13, true); e.empty()) {
    const std::size_t point = t.find('.');
    const std::size_t exponent = t.find('e');
    if (exponent != std::string_view::npos) {
      // The grammar has already required a sign and at least three digits after the 'e', so both
      // reads find characters. "1e+013" passes with 13; "1e-005" fails on its sign.
      if (t[exponent + 1] != '+' || std::stoi(std::string(t.substr(exponent + 2))) < 13) {
        return "exponent form below 10^13";
      }
    } else if (point != std::string_view::npos && t.size() - point - 1 > 3) {
      return "more than three decimals";
    }
    return "";
  }
  return checkFormatGrammar(t, 13, false);
}

// The message of the calculator's plausibility check, as its row gives it.
RecordedMessage plausibilityMessage(WindowKey key) {
  // A key without a row gives an empty text and title.
  const CalculatorRow* row = calculatorRowOf(key);
  if (row == nullptr) return {"", "", key};
  return {std::string(row->refusal), std::string(row->refusalTitle), key};
}

}  // namespace

std::vector<std::string_view> typedInputs(const CalculatorBoxes& window) {
  std::vector<std::string_view> typed;
  for (std::string_view box : window.inputs) {
    const ControlDefinition* control = findControl(windowDefinition(window.key), box);
    if (control != nullptr && !control->readOnly) typed.push_back(box);
  }
  return typed;
}

std::string checkCalculatorClick(const CalculatorBoxes& window,
                                 std::span<const std::string> texts) {
  // Each call has its own window system, so no text, message or write count carries over from an
  // earlier input.
  MemoryWindowSystem ui;
  const WindowKey key = window.key;
  if (!ui.openWindow(key)) return "the window did not open";
  const std::vector<std::string_view> typed = typedInputs(window);
  bool anyEmpty = false;
  for (std::size_t k = 0; k < typed.size(); ++k) {
    // Missing texts are typed as empty ones and surplus texts are ignored. Whether any box stayed
    // empty decides below which outcome is the right one.
    const std::string text = k < texts.size() ? texts[k] : std::string();
    if (!ui.type(key, typed[k], text)) return "cannot type into an input box";
    anyEmpty = anyEmpty || text.empty();
  }
  // Taken after the typing and before the click, so that a later difference can come only from the
  // click.
  std::map<std::string_view, std::string> before;
  for (auto boxes : {window.inputs, window.outputs}) {
    for (std::string_view box : boxes) before[box] = ui.readText(key, box);
  }
  if (!ui.click(key, "按钮1")) return "the button did not click";
  if (!ui.fatalErrors().empty()) return "a fatal error: " + ui.fatalErrors().front();

  const auto& messages = ui.messages();
  if (messages.size() > 1) return "more than one message";
  if (messages.size() == 1) {
    // The write count catches a write that puts the same text back, which the comparison of texts
    // below cannot see.
    if (ui.writeCount(key) != 0) return "a message and a write";
    for (const auto& [box, text] : before) {
      if (ui.readText(key, box) != text) return "a box changed with a message";
    }
    // The warning for an empty box goes before the plausibility check: with one box empty, the
    // refusal counts as the wrong message even if the other values are implausible.
    const RecordedMessage expected =
        anyEmpty ? RecordedMessage{std::string(kEmptyInputWarning),
                                   std::string(kEmptyInputWarningTitle), key}
                 : plausibilityMessage(key);
    if (!(messages.front() == expected)) return "the wrong message: " + messages.front().text;
    return "";
  }
  if (anyEmpty) return "no warning for an empty box";
  // Together with the check of every output text below, this asks for as many writes as there are
  // output boxes, so writing one box twice fails.
  if (ui.writeCount(key) != static_cast<int>(window.outputs.size())) {
    return "wrote " + std::to_string(ui.writeCount(key)) + " times for " +
           std::to_string(window.outputs.size()) + " output boxes";
  }
  for (std::string_view box : window.outputs) {
    const std::string t = ui.readText(key, box);
    if (std::string e = checkResultText(t); !e.empty()) {
      return std::string(box) + " = \"" + t + "\": " + e;
    }
  }
  for (std::string_view box : window.inputs) {
    // A box may be listed both as input and as output. Such a box may change, and its new text was
    // checked as a result above; the others must keep what they held before the click.
    const bool written =
        std::find(window.outputs.begin(), window.outputs.end(), box) != window.outputs.end();
    if (!written && ui.readText(key, box) != before[box]) return "an input box changed";
  }
  return "";
}

}  // namespace orvandel::hardening
