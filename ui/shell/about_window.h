// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "ui/model/window_definition.h"

namespace orvandel::shell {

// The read-me window: one editable multi-line box as large as the window.
extern const WindowDefinition AboutWindow;

// The read-me text, lines joined by carriage return and line feed.
extern const std::string_view kReadMeText;

}  // namespace orvandel::shell
