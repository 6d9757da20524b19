// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>

#include "ui/model/window_definition.h"
#include "ui/qt/box_text.h"
#include "ui/qt/fixed_pitch_layout.h"

class QMimeData;

namespace orvandel {

// A multi-line edit box: words wrap at the box's width, no scroll bars,
// Enter starts a new line and Tab moves the focus on. Lines are joined by
// CR LF in the texts it gives and takes. Every line, typed or pasted, lies
// at the same pitch, whatever face shows it.
//
// The box is a text view of its own, so that what it costs follows what it
// shows: it keeps its text as one string (box_text.h) and lays out only the
// lines in view (fixed_pitch_layout.h), so a paragraph or a word of any
// length goes in at once. The caret, the selection, the context menu, the
// clipboard, Undo and Redo and the accessible text (multi_line_accessibility.h)
// work as in Qt's own text boxes. A paste, a drop and a middle click insert
// plain text alone (see incoming_text.h).
class MultiLineEditBox final : public QAbstractScrollArea {
 public:
  MultiLineEditBox(const ControlDefinition& definition, QWidget* parent);

  QString boxText() const;
  // Replaces the whole text, the caret at its start; nothing to undo.
  void setBoxText(const QString& text);

  // The text with a line feed between lines.
  const QString& plainText() const { return text_.text(); }
  qsizetype cursorPosition() const { return cursor_; }
  qsizetype selectionStart() const { return std::min(cursor_, anchor_); }
  qsizetype selectionEnd() const { return std::max(cursor_, anchor_); }
  bool hasSelection() const { return cursor_ != anchor_; }
  bool isReadOnly() const { return readOnly_; }
  Qt::Alignment alignment() const { return layout_.alignment(); }
  QString selectedText() const;
  // Moves the caret; with `keepAnchor` the selection runs from the anchor.
  void setCursorPosition(qsizetype position, bool keepAnchor = false);
  void setSelection(qsizetype anchor, qsizetype cursor);
  // Replaces the selection, as typing does.
  void insertText(const QString& text);
  void removeText(qsizetype start, qsizetype end);

  void copy() const;
  void cut();
  void paste();
  void undo();
  void redo();
  void selectAll();
  bool canUndo() const { return history_.canUndo(); }
  bool canRedo() const { return history_.canRedo(); }

  // The caret's rectangle and a character's, in the viewport's coordinates.
  QRect cursorRect() const;
  QRect characterRect(qsizetype position) const;
  // The position under a point of the viewport.
  qsizetype positionAt(QPoint point) const;
  // The text of the visual line holding `position`, with where it starts.
  QString lineTextAt(qsizetype position, qsizetype* start) const;

  // The baseline of each line in view, in the box's coordinates.
  std::vector<int> baselinesInView() const;
  // All characters laid out so far (for the tests that only what is shown is).
  qsizetype laidOutCharacters() const { return layout_.laidOutCharacters(); }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  enum class Move {
    Left,
    Right,
    WordLeft,
    WordRight,
    Up,
    Down,
    LineStart,
    LineEnd,
    Start,
    End,
    PageUp,
    PageDown
  };
  qsizetype moved(Move move);
  void moveCursor(Move move, bool keepAnchor);
  // Replaces `removed` characters at `position` and records the change.
  void edit(qsizetype position, qsizetype removed, const QString& inserted, EditHistory::Kind kind);
  void apply(qsizetype position, qsizetype removed, const QString& inserted);
  void insertIncoming(const QMimeData* source, qsizetype position);
  bool acceptsDrop(const QMimeData* source) const;
  void caretMoved(qsizetype oldCursor, qsizetype oldAnchor);
  void ensureCursorVisible();
  int fullyVisibleRows();
  void restartBlink();
  void relayout();
  void copySelectionToPrimary() const;
  qreal cursorX(qsizetype position) const;

  // The laid-out lines are a cache of the text: kept up to date from const
  // questions as well.
  BoxText text_;
  mutable FixedPitchLayout layout_{text_};
  EditHistory history_;
  bool readOnly_ = false;
  qsizetype cursor_ = 0;
  qsizetype anchor_ = 0;
  qsizetype top_ = 0;  // a position on the line at the top of the view
  qreal desiredX_ = -1;
  bool caretShown_ = false;
  bool mouseSelecting_ = false;
  QBasicTimer blink_;
  QBasicTimer tripleClick_;
  QPoint tripleClickPoint_;
  QString preedit_;
  int wheelSteps_ = 0;
};

}  // namespace orvandel
