// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace orvandel {

class MultiLineEditBox;

// The accessible text of a multi-line box, as Qt's own text boxes give it:
// the whole text, the text at an offset by character, word, sentence,
// paragraph or line, the caret, the selection and editing. Every answer
// but the whole text costs what it gives (the characters around the
// offset), not the length of the text.
void installMultiLineAccessibility();

// The events that tell an accessibility client of a change.
void notifyTextChanged(MultiLineEditBox* box, qsizetype position, const QString& removed,
                       const QString& inserted);
void notifyCursorMoved(MultiLineEditBox* box, qsizetype position);
void notifySelectionChanged(MultiLineEditBox* box, qsizetype start, qsizetype end);

}  // namespace orvandel
