// SPDX-License-Identifier: MIT
// What a paste, a drop or a middle click brings into an edit box: plain
// text alone. Files and links insert nothing, and neither does a selection
// that no program owns (its data are missing or empty).
#pragma once

#include <optional>

#include <QString>

class QMimeData;

namespace orvandel {

// The plain text that `data` carries, or nothing when it is null, names
// files or links, or holds no text.
std::optional<QString> incomingText(const QMimeData* data);

}  // namespace orvandel
