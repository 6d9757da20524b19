// SPDX-License-Identifier: MIT
#include "ui/calculators/report_numbers.h"

#include <cmath>

#include "core/format_number.h"
#include "core/parse_number.h"
#include "ui/calculators/range_limits.h"

namespace orvandel {

// Turns doubles into report text through the shared formatters, and looks up a step's value by its
// symbol.
std::string withPlaces(double x, std::size_t places) {
  std::string t = formatDouble(x);
  // The padding loop counts the characters after the point, so the point must exist first: for two
  // places "1" becomes "1." and then "1.00", while "0.125" is kept whole.
  if (t.find('.') == std::string::npos) t += '.';
  while (t.size() - t.find('.') - 1 < places) t += '0';
  return t;
}

std::string etaTableText() {
  std::string out;
  for (const double eta : range_limits::kEtaTable)
    out += (out.empty() ? "" : "、") + formatDouble(eta);
  return out;
}

std::string shownSingle(double value) { return formatFloat(toSingle(value)); }

std::string tenDigits(double value) { return formatGeneral(value, 10); }

double stepValue(const FormulaSteps& steps, std::string_view symbol) {
  const FormulaStep* step = steps.find(symbol);
  return step == nullptr ? NAN : step->value;
}

std::string twoGText() { return formatDouble(detail::kTwoG); }

}  // namespace orvandel
