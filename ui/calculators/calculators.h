// SPDX-License-Identifier: MIT
// The four calculators' boxes, for whatever goes through them all.
#pragma once

#include "ui/calculators/calculator_boxes.h"
#include "ui/calculators/cao_ruizhang_window.h"
#include "ui/calculators/daubuisson_window.h"
#include "ui/calculators/hydraulics_window.h"
#include "ui/calculators/li_fujun_window.h"

namespace orvandel {

// In the order of the main window's menu.
inline constexpr CalculatorBoxes kCalculators[] = {
    hydraulics::kBoxes,
    daubuisson::kBoxes,
    cao_ruizhang::kBoxes,
    li_fujun::kBoxes,
};

}  // namespace orvandel
