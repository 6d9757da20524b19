// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>

namespace orvandel {

// ProgramIcon in all its sizes, read from the embedded PNG files.
QIcon programIcon();

}  // namespace orvandel
