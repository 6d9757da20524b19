// SPDX-License-Identifier: MIT
#include "ui/win32/window_keys.h"

namespace orvandel::win32 {

std::optional<Key> ruleKeyOf(WPARAM virtualKey) {
  switch (virtualKey) {
    case VK_ESCAPE: return Key::Escape;
    case VK_TAB: return Key::Tab;
    case VK_RETURN: return Key::Enter;
    default: return std::nullopt;
  }
}

KeyModifiers heldModifiers() {
  // GetKeyState sets the high bit for a key held down, which makes its SHORT negative.
  return {.shift = GetKeyState(VK_SHIFT) < 0,
          .control = GetKeyState(VK_CONTROL) < 0,
          .alt = GetKeyState(VK_MENU) < 0};
}

bool dropsCharacter(WPARAM character, bool multiLine) {
  // For these keys the character code equals the virtual-key code, 27, 9 and 13, so the VK names
  // fit here.
  return character == VK_ESCAPE || character == VK_TAB || (character == VK_RETURN && !multiLine);
}

}  // namespace orvandel::win32
