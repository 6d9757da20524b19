// SPDX-License-Identifier: MIT
#pragma once

class QLineEdit;

namespace orvandel {

// A single-line box that holds a long text draws it itself and hides it
// from Qt's own line layout, and with it from Qt's accessible line edit.
// Its accessible interface while it does so gives the whole text, the
// cursor and the selection, as Qt's does for a short text.
void installLongLineAccessibility();

// To be called when a box starts or stops drawing itself, so that the
// next question of an accessibility client meets the right interface.
void renewAccessibleInterface(QLineEdit* box);

}  // namespace orvandel
