// SPDX-License-Identifier: MIT
// The steps of one evaluation of a formula, for a caller that asks: every
// value the formula stores, in the order it stores them, with its name and
// its width. Asking changes nothing of the arithmetic: each step is a value
// the formula holds anyway, copied as it is.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/ieee_arithmetic.h"

namespace orvandel {

enum class StepWidth : std::uint8_t { Double, Single };

// The name of a step, as a formula declares it once.
struct StepName {
  std::string_view symbol;   // "α·V²/2g"
  std::string_view meaning;  // a short Chinese note, often empty
};

struct FormulaStep {
  std::string_view symbol;
  std::string_view meaning;
  double value;  // a single widened
  StepWidth width;
};

class FormulaSteps {
 public:
  // More than the longest formula (Cao Ruizhang) stores.
  static constexpr std::size_t kCapacity = 32;

  FormulaSteps() = default;
  // A copy copies the steps stored, not the whole capacity: a batch copies
  // the steps of every row.
  FormulaSteps(const FormulaSteps& other) { *this = other; }
  FormulaSteps& operator=(const FormulaSteps& other) {
    if (this != &other) {
      std::copy_n(other.steps_.begin(), other.count_, steps_.begin());
      count_ = other.count_;
      passStart_ = other.passStart_;
      passes_ = other.passes_;
    }
    return *this;
  }

  void clear() {
    count_ = 0;
    passStart_ = 0;
    passes_ = 0;
  }

  // In the order they were stored. For the guess loop: the steps before the
  // loop, then those of its last pass.
  std::span<const FormulaStep> steps() const { return {steps_.data(), count_}; }

  // The passes of the guess loop; 0 for a formula without one.
  std::uint64_t passes() const { return passes_; }

  // The last step stored with this symbol, or null.
  const FormulaStep* find(std::string_view symbol) const {
    for (std::size_t k = count_; k > 0; --k) {
      if (steps_[k - 1].symbol == symbol) return &steps_[k - 1];
    }
    return nullptr;
  }

  // The formula's side.
  void record(const StepName& name, double value) { add(name, value, StepWidth::Double); }
  void record(const StepName& name, single value) {
    add(name, static_cast<double>(value), StepWidth::Single);
  }
  // A new pass of a loop: the steps of the pass before are dropped.
  void beginPass() {
    if (passes_ == 0) passStart_ = count_;
    count_ = passStart_;
    ++passes_;
  }

 private:
  // Field by field: a step built whole and copied is stored in pieces and
  // read back across them, which the processor cannot forward.
  void add(const StepName& name, double value, StepWidth width) {
    if (count_ == kCapacity) return;
    FormulaStep& step = steps_[count_++];
    step.symbol = name.symbol;
    step.meaning = name.meaning;
    step.value = value;
    step.width = width;
  }

  // Only the first count_ are ever read: a copy need not fill the rest.
  std::array<FormulaStep, kCapacity> steps_;
  // Not of the size type of the names' views: a step's store cannot alias
  // them, so a formula keeps the count in a register from step to step.
  std::uint32_t count_ = 0, passStart_ = 0;
  std::uint64_t passes_ = 0;
};

namespace detail {

// A step stored when the caller asked for the steps; the value either way.
template <typename T>
inline T noted(FormulaSteps* steps, const StepName& name, T value) {
  if (steps != nullptr) steps->record(name, value);
  return value;
}

}  // namespace detail

}  // namespace orvandel
