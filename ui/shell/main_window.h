// SPDX-License-Identifier: MIT
#pragma once

#include "ui/model/window_definition.h"

namespace orvandel::shell {

// The start window: the guide page and the menu that opens every other window.
extern const WindowDefinition MainWindow;

}  // namespace orvandel::shell
