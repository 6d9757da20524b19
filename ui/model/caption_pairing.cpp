// SPDX-License-Identifier: MIT
#include "ui/model/caption_pairing.h"

#include <cstdlib>

namespace orvandel {

// Finds the caption in one pass over the window's controls, keeping the nearest label so far.
const ControlDefinition* captionLabelOf(const WindowDefinition& window,
                                        const ControlDefinition& box) {
  // Twice the centres, to stay in integers.
  const int boxCentre = 2 * box.top + box.height;
  const ControlDefinition* best = nullptr;
  int bestDistance = 0;
  for (const ControlDefinition& control : window.controls) {
    if (control.kind != ControlKind::Label || control.left >= box.left) continue;
    // Doubled too: a box at top 10, height 20 gives 40, a label at 12, height 14 gives 38, so 2
    // means one pixel.
    const int distance = std::abs(2 * control.top + control.height - boxCentre);
    if (best == nullptr || distance < bestDistance) {
      best = &control;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace orvandel
