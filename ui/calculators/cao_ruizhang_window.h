// SPDX-License-Identifier: MIT
#pragma once

#include "ui/model/window_definition.h"

namespace orvandel::cao_ruizhang {

// ΔZ = K / 2g · (Vm² − V0m²), showing K, Kp, Vm and V0m on the way.
extern const WindowDefinition CaoRuizhangWindow;

void onCalculateClicked(WindowOperations& ui);

}  // namespace orvandel::cao_ruizhang
