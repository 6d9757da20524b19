// SPDX-License-Identifier: MIT
#pragma once

#include "ui/model/window_definition.h"

namespace orvandel::li_fujun {

// ΔZ = 1.82 / √(R − 1) · (K·Vm² − V0m²) / 2g with K fixed at 0.9.
extern const WindowDefinition LiFujunWindow;

void onCalculateClicked(WindowOperations& ui);

}  // namespace orvandel::li_fujun
