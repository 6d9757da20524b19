// SPDX-License-Identifier: MIT
#include "core/formulas/daubuisson_rise.h"

#include "core/formulas/stored_single.h"

namespace orvandel {

namespace {

constexpr StepName kVmSquared{"Vm²", ""};
constexpr StepName kVSquared{"V²", ""};
constexpr StepName kDifference{"Vm²−V²", ""};
constexpr StepName kProduct{"η·(Vm²−V²)", "存为单精度即 ΔZ"};
constexpr StepName kRise{"ΔZ", "最大壅水高度（单精度）"};

}  // namespace

single daubuissonRise(single eta, single Vm, single V, FormulaSteps* steps) {
  using detail::noted;
  // Each step is a double of its own so that every operation rounds to a
  // double before the next one, in this order: the results depend on it.
  const double vmSquared = noted(steps, kVmSquared, power(static_cast<double>(Vm), 2.0));
  const double vSquared = noted(steps, kVSquared, power(static_cast<double>(V), 2.0));
  const double squaresDifference = noted(steps, kDifference, vmSquared - vSquared);
  const double rise = noted(steps, kProduct, static_cast<double>(eta) * squaresDifference);
  return noted(steps, kRise, detail::storeSingle(rise));
}

}  // namespace orvandel
