// SPDX-License-Identifier: MIT
#include "cli/derived_inputs.h"

#include <cmath>

#include "core/format_number.h"
#include "core/parse_number.h"

namespace orvandel::cli {

namespace {

// The used slots of `from` stand first, so the count ends at the first empty name or at the end of
// a full array.
std::size_t sourceCount(const Derivation& d) {
  std::size_t n = 0;
  while (n < d.from.size() && !d.from[n].empty()) ++n;
  return n;
}

}  // namespace

bool isDerivationSource(const MethodDefinition& method, std::string_view option) {
  for (const Derivation& d : method.derivations) {
    // The unused slots of `from` are empty names, which no column matches.
    for (std::string_view source : d.from) {
      if (!source.empty() && source == option) return true;
    }
  }
  return false;
}

// The result is a view of the method's own rows, from the first match on and as long as the number
// of matches. The derivations of one input must therefore stand next to each other in the table,
// or the span would take in rows of another input.
std::span<const Derivation> derivationsOf(const MethodDefinition& method, std::string_view input) {
  const Derivation* first = nullptr;
  std::size_t count = 0;
  for (const Derivation& d : method.derivations) {
    if (d.input != input) continue;
    if (first == nullptr) first = &d;
    ++count;
  }
  return first == nullptr ? std::span<const Derivation>() : std::span(first, count);
}

// `sourceTexts` follows the order of `from` and holds at least as many texts as the derivation has
// sources.
std::optional<std::string> derivedText(const Derivation& derivation,
                                       std::span<const std::string_view> sourceTexts) {
  const std::size_t n = sourceCount(derivation);
  if (n == 1) return std::string(sourceTexts[0]);
  const double q = parseNumber(sourceTexts[0]);
  double divisor = parseNumber(sourceTexts[1]);
  // With three sources the last two are multiplied first: 6, 2 and 1.5 give 6 / 3 = 2.
  if (n == 3) divisor = divisor * parseNumber(sourceTexts[2]);
  const single value = toSingle(q / divisor);
  // Checked after narrowing, so that a quotient too large for a single is refused along with a
  // division by zero.
  if (!std::isfinite(value)) return std::nullopt;
  // The fewest significant digits that read back as the same single; nine
  // always do.
  std::string text;
  // 0.5 ends at one digit; 1/3 needs eight, as 0.3333333 reads back as another single and
  // 0.33333334 does not.
  for (int digits = 1; digits <= 9; ++digits) {
    text = formatGeneral(static_cast<double>(value), digits);
    if (toSingle(parseNumber(text)) == value) break;
  }
  return text;
}

std::string neededFor(const MethodDefinition& method, std::string_view input,
                      std::string_view prefix) {
  std::string out = std::string(prefix) + std::string(input);
  const auto derivations = derivationsOf(method, input);
  for (std::size_t k = 0; k < derivations.size(); ++k) {
    const Derivation& d = derivations[k];
    out += k == 0 ? "（或 " : "，或 ";
    const std::size_t n = sourceCount(d);
    for (std::size_t j = 0; j < n; ++j) {
      // The last source is joined by " 与 ", those before it by "、": three sources read as "Q、B 与
      // h".
      if (j > 0) out += j + 1 == n ? " 与 " : "、";
      out += prefix;
      out += d.from[j];
    }
  }
  if (!derivations.empty()) out += "）";
  return out;
}

}  // namespace orvandel::cli
