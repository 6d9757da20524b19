// SPDX-License-Identifier: MIT
#pragma once

#include <QPlainTextEdit>

#include "ui/model/window_definition.h"

namespace orvandel {

// A multi-line edit box: words wrap at the box's width, no scroll bars,
// Enter starts a new line and Tab moves the focus on. Lines are joined by
// CR LF in the texts it gives and takes. Every line, typed or pasted, lies
// at the same pitch, whatever face shows it (fixed_pitch_layout.h), and only
// the lines in view are laid out, so a text of any length goes in at once.
// A paste, a drop and a middle click insert plain text alone (see
// incoming_text.h), by the box's own path: Qt 6.4's own follows missing
// selection data and half-laid-out lines.
class MultiLineEditBox final : public QPlainTextEdit {
 public:
  MultiLineEditBox(const ControlDefinition& definition, QWidget* parent);

  QString boxText() const;
  void setBoxText(const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // Inserts `source`'s plain text at `cursor`, replacing its selection.
  void insertIncoming(const QMimeData* source, QTextCursor cursor);
  bool acceptsDrop(const QMimeData* source) const;
};

}  // namespace orvandel
