// SPDX-License-Identifier: MIT
#include "cli/case_run.h"

#include <array>

#include "cli/converged_root.h"
#include "cli/number_grammar.h"
#include "core/format_number.h"
#include "core/formulas/cao_ruizhang_rise.h"
#include "core/formulas/daubuisson_rise.h"
#include "core/formulas/hydraulics_rise.h"
#include "core/formulas/li_fujun_rise.h"
#include "core/parse_number.h"

namespace orvandel::cli {

namespace {

constexpr std::size_t kMostInputs = 6;

// The single ΔZ that the window's handler rounded into its result box, and
// the hydraulics loop's passes; from the same core functions on the same
// singles.
single singleRise(MethodId id, const std::array<single, kMostInputs>& s, std::uint64_t& passes) {
  switch (id) {
    case MethodId::Hydraulics: {
      const HydraulicsGuessLoop loop = runHydraulicsGuessLoop(s[0], s[1], s[2], s[3], s[4], s[5]);
      passes = loop.passes;
      return loop.estimate;
    }
    case MethodId::Daubuisson: return daubuissonRise(s[0], s[1], s[2]);
    case MethodId::CaoRuizhang: return caoRuizhangRise(s[0], s[1], s[2], s[3]).deltaZ;
    case MethodId::LiFujun: return liFujunRise(s[0], s[1], s[2]).deltaZ;
  }
  return 0;
}

}  // namespace

std::string resultText(double value) { return formatDouble(roundToDecimals(value, 3)); }

CaseOutcome runCase(const MethodDefinition& method,
                    std::span<const std::optional<std::string_view>> values, CaseWindowSystem& ui) {
  CaseOutcome outcome;
  for (std::size_t k = 0; k < method.inputs.size(); ++k) {
    const auto& value = values[k];
    if (value && !value->empty() && !isWholeNumber(*value)) {
      outcome.status = CaseStatus::NotANumber;
      outcome.badInput = static_cast<int>(k);
      return outcome;
    }
  }
  ui.openCase(method.window);
  for (std::size_t k = 0; k < method.inputs.size(); ++k) {
    if (values[k]) ui.writeText(method.window, method.inputs[k].box, *values[k]);
  }
  method.click(ui);
  if (ui.message()) {
    outcome.status = CaseStatus::WindowMessage;
    outcome.message = ui.message();
    return outcome;
  }

  std::array<double, kMostInputs> parsed{};
  std::array<single, kMostInputs> singles{};
  for (std::size_t k = 0; k < method.inputs.size(); ++k) {
    // The texts the handler read: the boxes as they were before it wrote.
    const std::string_view text =
        values[k] ? *values[k] : initialText(method, method.inputs[k]).value_or("");
    parsed[k] = parseNumber(text);
    singles[k] = toSingle(parsed[k]);
  }
  std::uint64_t passes = 0;
  outcome.deltaZ = singleRise(method.id, singles, passes);
  outcome.outputs.reserve(method.outputs.size());
  for (const OutputDefinition& output : method.outputs) {
    if (!output.box.empty()) {
      outcome.outputs.push_back(ui.text(output.box));
    } else if (output.column == kPassesColumn) {
      outcome.outputs.push_back(std::to_string(passes));
    } else {
      const auto root =
          hydraulicsRoot(singles[0], singles[1], singles[2], singles[3], singles[4], singles[5]);
      outcome.outputs.push_back(root ? resultText(*root) : "none");
    }
  }
  outcome.checks =
      rangeWarnings(method.id, std::span(parsed.data(), method.inputs.size()), outcome.deltaZ);
  return outcome;
}

}  // namespace orvandel::cli
