// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>

namespace orvandel {

// ProgramIcon in all its sizes, read from the embedded PNG files.
QIcon programIcon();

// Starts reading the PNG files on another thread, so that the first
// programIcon() finds them read (reading them, the toolkit's first image
// reading included, costs a few milliseconds of the cold start).
void startDecodingProgramIcon();

}  // namespace orvandel
