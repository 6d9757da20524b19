// SPDX-License-Identifier: MIT
#include "core/environment/floating_point_environment.h"

#include <cfenv>

namespace orvandel {

void prepareFloatingPointEnvironment() {
  std::fesetround(FE_TONEAREST);
  std::fenv_t environment;
  // Clears the flags and leaves every exception masked (non-stop mode).
  std::feholdexcept(&environment);
}

}  // namespace orvandel
