// SPDX-License-Identifier: MIT
#include "cli/methods.h"

#include "ui/model/window_definition.h"

namespace orvandel::cli {

// Looks up methods and their inputs in the kCalculatorRows table; the results point into that
// table and are not copies.
std::span<const MethodDefinition> allMethods() { return kCalculatorRows; }

const MethodDefinition* findMethod(std::string_view name) {
  for (const MethodDefinition& m : kCalculatorRows) {
    if (m.name == name) return &m;
  }
  return nullptr;
}

// Subtracts addresses, so the argument must be an element of kCalculatorRows itself; a copy would
// give a meaningless index.
std::size_t methodIndex(const MethodDefinition& method) {
  return static_cast<std::size_t>(&method - kCalculatorRows);
}

std::optional<std::string_view> initialText(const MethodDefinition& method,
                                            const InputDefinition& input) {
  const ControlDefinition* box = findControl(*method.definition, input.box);
  // A missing box and an empty one both mean no default.
  if (box == nullptr || box->text.empty()) return std::nullopt;
  return box->text;
}

int inputIndex(const MethodDefinition& method, std::string_view option) {
  for (std::size_t k = 0; k < method.inputs.size(); ++k) {
    if (method.inputs[k].option == option) return static_cast<int>(k);
  }
  // Callers must test for -1 before using the result as an index.
  return -1;
}

}  // namespace orvandel::cli
