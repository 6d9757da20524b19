// SPDX-License-Identifier: MIT
// One crossing, four formulas: an input a method lacks is derived from the
// quantities of the crossing (Q, A0m, Aj, B, h) when they are given. A given
// input always wins over a derived one.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/methods.h"

namespace orvandel::cli {

// Each method's derivations are in its row, in order of preference: for an
// input, the first derivation whose sources are all given is used (A0m wins
// over B·h).

// Whether `option` is a source of some derivation of the method.
bool isDerivationSource(const MethodDefinition& method, std::string_view option);

// The derivations of one input, in order of preference.
std::span<const Derivation> derivationsOf(const MethodDefinition& method, std::string_view input);

// The derived value as the text the box gets: a copy of the source for
// Qp = Q, otherwise the quotient narrowed to single, as the shortest text
// that reads back to that single. Nothing when the quotient is not finite.
std::optional<std::string> derivedText(const Derivation& derivation,
                                       std::span<const std::string_view> sourceTexts);

// "V（或 Q 与 A0m，或 Q、B 与 h）": what an input needs when it is missing,
// each name after `prefix` ("--" for options).
std::string neededFor(const MethodDefinition& method, std::string_view input,
                      std::string_view prefix = "");

}  // namespace orvandel::cli
