// SPDX-License-Identifier: MIT
// The running-hand face that the program carries: Zhi Mang Xing, cut down to
// the characters of the read-me text (tools/picture-generator readme-font).
#pragma once

namespace orvandel::win32 {

// The family name of the carried face, registered with GDI from memory for
// this process at the first call; nullptr when GDI refused it.
const wchar_t* carriedRunningHandFamily();

}  // namespace orvandel::win32
