// SPDX-License-Identifier: MIT
#pragma once

#include <QLineEdit>

class QMimeData;

#include "ui/model/window_definition.h"

namespace orvandel {

// A single-line edit box with the classic 2-pixel sunken edge, which it
// draws itself so that no style replaces it. A drop and a middle click
// insert plain text alone, as a paste does (see incoming_text.h).
class SingleLineEditBox final : public QLineEdit {
 public:
  SingleLineEditBox(const ControlDefinition& definition, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  bool acceptsDrop(const QMimeData* source) const;
};

}  // namespace orvandel
