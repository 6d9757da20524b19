// SPDX-License-Identifier: MIT
// 1 MiB pasted with Ctrl+V into a calculator's single-line box and into the
// read-me box, each read back whole within 130 s; the time each took is
// printed for the README's Windows table.
#pragma once

#include <windows.h>

namespace orvandel::e2e {

void checkLongPastes(HWND main);

}  // namespace orvandel::e2e
