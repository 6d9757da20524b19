// SPDX-License-Identifier: MIT
#pragma once

#include <QLineEdit>

#include "ui/model/window_definition.h"
#include "ui/qt/visible_line.h"

class QMimeData;

namespace orvandel {

// A single-line edit box with the classic 2-pixel sunken edge, which it
// draws itself so that no style replaces it. A drop and a middle click
// insert plain text alone, as a paste does (see incoming_text.h).
//
// Qt lays out and shapes the whole text of a line edit at every change and
// every repaint. A box whose text is long hides it from that layout (Qt's
// "no echo" mode) and draws, hit-tests and moves through only the part it
// shows (visible_line.h); the text, the cursor, the selection, copying and
// the accessible text stay whole.
class SingleLineEditBox final : public QLineEdit {
 public:
  SingleLineEditBox(const ControlDefinition& definition, QWidget* parent);

  // Replaces the whole text, the cursor at its start.
  void setBoxText(const QString& text);
  // Whether the text is long enough that the box draws it itself.
  bool drawsItself() const { return drawsItself_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  bool acceptsDrop(const QMimeData* source) const;
  // Before a text of `length` characters arrives: draw it ourselves if long.
  void prepareFor(qsizetype length);
  void fitDrawingToLength();
  void setDrawsItself(bool on);
  void insertIncoming(const QString& text);
  void pasteFrom(int clipboardMode);
  void copyTo(int clipboardMode) const;
  void moveCursorBy(QKeyEvent* event, int direction);
  QRect lineRect() const;
  int positionAt(QPoint point);

  bool drawsItself_ = false;
  VisibleLine visible_;
  int anchor_ = 0;  // where a mouse selection began
};

}  // namespace orvandel
