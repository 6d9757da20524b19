// SPDX-License-Identifier: MIT
#pragma once

#include <QTextBlockFormat>
#include <QTextEdit>

#include "ui/model/window_definition.h"

namespace orvandel {

// A multi-line edit box: words wrap at the box's width, no scroll bars,
// Enter starts a new line and Tab moves the focus on. Lines are joined by
// CR LF in the texts it gives and takes. Every line, typed or pasted, lies
// at the same pitch, whatever face shows it.
class MultiLineEditBox final : public QTextEdit {
 public:
  MultiLineEditBox(const ControlDefinition& definition, QWidget* parent);

  QString boxText() const;
  void setBoxText(const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  QTextBlockFormat lineFormat_;
};

}  // namespace orvandel
