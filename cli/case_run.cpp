// SPDX-License-Identifier: MIT
#include "cli/case_run.h"

#include <array>

#include "cli/number_grammar.h"
#include "core/format_number.h"
#include "core/parse_number.h"

namespace orvandel::cli {

// Runs one case through a calculator window and turns what it leaves behind into output texts. A
// given text that is not a number returns before the window is touched. Otherwise the texts fill
// the boxes and the method's click handler runs; a message box then ends the case without outputs.
// After a plain click, the last recorded step supplies ΔZ, the parsed inputs feed the root and the
// range checks, and the outputs come from the boxes or from these values.
std::string resultText(double value) { return formatThreeDecimals(value); }

CaseOutcome runCase(const MethodDefinition& method,
                    std::span<const std::optional<std::string_view>> values, CaseWindowSystem& ui,
                    Adopt adopt) {
  CaseOutcome outcome;
  runCase(method, values, ui, outcome, adopt);
  return outcome;
}

// Resets the whole outcome first, since it may still hold the row before. Needs an entry in
// `values` for each input, and no more than kMostInputs inputs.
void runCase(const MethodDefinition& method,
             std::span<const std::optional<std::string_view>> values, CaseWindowSystem& ui,
             CaseOutcome& outcome, Adopt adopt) {
  outcome.status = CaseStatus::Computed;
  outcome.root.reset();
  outcome.adoptedRoot = false;
  outcome.outputs.clear();
  outcome.checks.clear();
  outcome.message.reset();
  outcome.badInput = -1;
  outcome.deltaZ = 0;
  outcome.steps.clear();
  std::array<double, kMostInputs> parsed{};
  std::array<bool, kMostInputs> known{};
  for (std::size_t k = 0; k < method.inputs.size(); ++k) {
    const auto& value = values[k];
    // Absent and empty are no errors: known[k] stays false and the number is read after the click.
    if (!value || value->empty()) continue;
    // The plainest texts are numbers, read once for the range checks.
    if (parsePlainDecimal(*value, parsed[k])) {
      known[k] = true;
    } else if (!isWholeNumber(*value)) {
      outcome.status = CaseStatus::NotANumber;
      outcome.badInput = static_cast<int>(k);
      return;
    }
  }
  // The click reports its steps straight into the outcome.
  ui.keepStepsIn(&outcome.steps);
  // Must come before the boxes are filled: it puts them back to their initial texts and clears the
  // old message and steps.
  ui.openCase(method.key);
  for (std::size_t k = 0; k < method.inputs.size(); ++k) {
    if (values[k]) ui.writeText(method.key, method.inputs[k].box, *values[k]);
  }
  method.click(ui);
  // Detached again, so that the window system keeps no pointer into an outcome that may be gone by
  // the next case.
  ui.keepStepsIn(nullptr);
  if (ui.message()) {
    outcome.status = CaseStatus::WindowMessage;
    outcome.message = ui.message();
    return;
  }

  std::array<single, kMostInputs> singles{};
  for (std::size_t k = 0; k < method.inputs.size(); ++k) {
    // The texts the handler read: the boxes as they were before it wrote.
    if (!known[k]) {
      parsed[k] =
          parseNumber(values[k] ? *values[k] : initialText(method, method.inputs[k]).value_or(""));
    }
    singles[k] = toSingle(parsed[k]);
  }
  // The ΔZ and the passes of the handler's own evaluation.
  const std::uint64_t passes = outcome.steps.passes();
  const std::span<const FormulaStep> steps = outcome.steps.steps();
  outcome.deltaZ = steps.empty() ? single(0) : toSingle(steps.back().value);
  if (method.convergedRoot != nullptr) {
    outcome.root = method.convergedRoot(std::span(singles.data(), method.inputs.size()));
    // adopted() dereferences the root when this is set, so it needs a root as well as the caller's
    // choice.
    outcome.adoptedRoot = adopt == Adopt::Root && outcome.root.has_value();
  }
  // The strings keep their storage from row to row: clear() left them be.
  outcome.outputs.resize(method.outputs.size());
  for (std::size_t k = 0; k < method.outputs.size(); ++k) {
    const OutputDefinition& output = method.outputs[k];
    if (!output.box.empty()) {
      outcome.outputs[k].assign(ui.text(method.key, output.box));
    } else if (output.column == kPassesColumn) {
      outcome.outputs[k].assign(std::to_string(passes));
    } else if (output.column == kRootColumn) {
      outcome.outputs[k].assign(outcome.root ? resultText(*outcome.root) : std::string(kNoValue));
    } else if (output.column == kAdoptedColumn) {
      outcome.outputs[k].assign(resultText(outcome.adopted()));
    } else {
      outcome.outputs[k].assign(outcome.adoptedRoot ? "root" : "window");
    }
  }
  rangeWarnings(method, std::span(parsed.data(), method.inputs.size()), outcome.deltaZ,
                outcome.checks);
  if (method.convergedRoot != nullptr && adopt == Adopt::Root && !outcome.root) {
    outcome.checks.push_back(&noRootWarning());
  }
}

}  // namespace orvandel::cli
