// SPDX-License-Identifier: MIT
// The keys of a Win32 message as the window rules name them.
#pragma once

#include <windows.h>

#include <optional>

#include "ui/binding/window_rules.h"

namespace orvandel::win32 {

// The rule key of a virtual key; nothing for the keys the rules leave alone.
std::optional<Key> ruleKeyOf(WPARAM virtualKey);

// Shift, Ctrl and Alt as the thread's keyboard state holds them now.
KeyModifiers heldModifiers();

// Whether the character message of a key the rules took is dropped, so that
// an edit box does not beep at Esc, Tab or a single-line Enter.
bool dropsCharacter(WPARAM character, bool multiLine);

}  // namespace orvandel::win32
