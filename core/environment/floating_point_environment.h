// SPDX-License-Identifier: MIT
#pragma once

namespace orvandel {

// Round to nearest with every floating-point exception masked: division by
// zero and invalid operations give infinities and NaNs and never trap.
void prepareFloatingPointEnvironment();

}  // namespace orvandel
