// SPDX-License-Identifier: MIT
// The floor of opening a window: a plain Qt form with the same number and
// kinds of widgets as a window definition, at the same places, with the same
// texts and pictures (decoded at each opening, as the program does), each in
// the font of its definition (fontFor), in Qt's default look. None of the
// program's window code is used.
#pragma once

#include <QWidget>

#include "ui/model/window_definition.h"

namespace orvandel::bench {

class PlainForm final : public QWidget {
 public:
  explicit PlainForm(const WindowDefinition& definition);
};

}  // namespace orvandel::bench
