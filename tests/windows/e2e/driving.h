// SPDX-License-Identifier: MIT
// Driving the real program as a person would: keys through SendInput,
// clicks with the mouse, its windows found by class and title and its
// boxes by control ID (the index in the window's definition), and what
// has the keyboard focus read from the GUI thread's state.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "ui/model/window_definition.h"

namespace orvandel::e2e {

// Counts the failed checks of the run.
extern int failures;
void check(bool ok, const std::string& what);

// Polls until the condition holds, for at most ten seconds.
template <typename Condition>
bool waitFor(Condition condition) {
  for (int k = 0; k < 500; ++k) {
    if (condition()) return true;
    Sleep(20);
  }
  return false;
}

HWND findWindow(const WindowDefinition& definition);
int dpi();
std::string textOf(HWND hwnd);
HWND boxOf(HWND window, const WindowDefinition& definition, std::string_view name);
void key(WORD vk, bool up);
void press(WORD vk);
void pressWithControl(WORD vk);
void typeText(std::string_view utf8);
void clickAt(int x, int y);
void click(HWND control);
// The control with the keyboard focus in the window's GUI thread.
HWND focusOf(HWND window);
// Opens the window from the main window's menu with the keyboard, where the
// menu places it; null when it does not show.
HWND openFromMenu(HWND main, WindowKey key);
// Clicks into the box, selects its text and types over it; true once the
// box shows the text.
bool replaceText(HWND window, HWND box, std::string_view text);
// The name that a screen reader reads for the control (Microsoft Active
// Accessibility).
std::string accessibleName(HWND control);
void checkPlacement(HWND window, const WindowDefinition& definition);
bool putOnClipboard(const std::wstring& text);
bool start(const std::wstring& program, PROCESS_INFORMATION& process);

}  // namespace orvandel::e2e
