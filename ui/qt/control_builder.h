// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

#include "ui/model/window_definition.h"
#include "ui/model/window_operations.h"

namespace orvandel {

// Creates the live control of `control` as a child of `clientArea`, at its
// position and in its initial state. Buttons run their handler with `ui`.
// The caller stacks the controls.
QWidget* buildControl(const WindowDefinition& window, const ControlDefinition& control,
                      QWidget* clientArea, WindowOperations& ui);

}  // namespace orvandel
