// SPDX-License-Identifier: MIT
#pragma once

#include "ui/model/window_definition.h"

namespace orvandel::hydraulics {

// ΔZ = (α·V² / 2g) · [ (B / (ξ·∑b))² − (h / (h + ΔZ))² ] by the guess loop.
extern const WindowDefinition HydraulicsWindow;

void onCalculateClicked(WindowOperations& ui);

}  // namespace orvandel::hydraulics
