// SPDX-License-Identifier: MIT
// The running-hand face that the program carries: Zhi Mang Xing, cut down to
// the characters of the read-me text (tools/picture-generator readme-font).
#pragma once

#include <QString>

namespace orvandel {

// The family name of the carried face, registered with the toolkit from
// memory at the first call; empty when the toolkit refused it.
QString carriedRunningHandFamily();

}  // namespace orvandel
