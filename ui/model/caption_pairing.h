// SPDX-License-Identifier: MIT
// Which label names an edit box, so that a screen reader can announce it.
#pragma once

#include "ui/model/window_definition.h"

namespace orvandel {

// The caption of an edit box: among the labels that begin to the left of
// the box, the one whose vertical centre lies nearest the box's (the first
// in definition order on a tie). Nothing when no label is to its left.
const ControlDefinition* captionLabelOf(const WindowDefinition& window,
                                        const ControlDefinition& box);

}  // namespace orvandel
