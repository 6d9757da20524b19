// SPDX-License-Identifier: MIT
#pragma once

#include <QLineEdit>

#include "ui/model/window_definition.h"

namespace orvandel {

// A single-line edit box with the classic 2-pixel sunken edge, which it
// draws itself so that no style replaces it.
class SingleLineEditBox final : public QLineEdit {
 public:
  SingleLineEditBox(const ControlDefinition& definition, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace orvandel
