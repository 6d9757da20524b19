// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QString>
#include <QTextLayout>

class QPainter;
class QPalette;

namespace orvandel {

// The part of a long single line that a box can show: the characters
// around the cursor, laid out alone, so that drawing and finding a
// position under the mouse cost what the box shows, not what the text
// holds. Positions are indexes into the whole text.
class VisibleLine {
 public:
  // Lays out the part of `text` around `cursor` for a line `width` wide,
  // scrolled so that the cursor is in view.
  void update(const QString& text, int cursor, const QFont& font, int width);

  // The position nearest to `x`, in the line's coordinates.
  int positionAt(qreal x) const;
  // Where the cursor is drawn, in the line's coordinates.
  qreal cursorX() const { return cursorX_; }
  qreal height() const { return height_; }

  // Draws the line with `selectionStart`..`selectionEnd` highlighted, its
  // top-left corner at `origin`.
  void draw(QPainter& painter, QPointF origin, int selectionStart, int selectionEnd,
            const QPalette& palette) const;

 private:
  QTextLayout layout_;
  int first_ = 0;     // index of the layout's first character in the text
  qreal scroll_ = 0;  // layout x at the line's left edge
  qreal cursorX_ = 0;
  qreal height_ = 0;
};

}  // namespace orvandel
