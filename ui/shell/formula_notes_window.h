// SPDX-License-Identifier: MIT
#pragma once

#include "ui/model/window_definition.h"

namespace orvandel::shell {

// The page of notes on the four formulas, tiled from the top-left corner.
extern const WindowDefinition FormulaNotesWindow;

}  // namespace orvandel::shell
