// SPDX-License-Identifier: MIT
#include "ui/qt/visible_line.h"

#include <algorithm>

#include <QPainter>
#include <QPalette>
#include <QTextLine>

namespace orvandel {

namespace {

// Characters laid out on each side of the cursor: more than the widest box
// shows of the narrowest characters.
constexpr int kReach = 1024;

// Never cut between the two halves of a surrogate pair.
int onCharacter(const QString& text, int index) {
  if (index > 0 && index < text.size() && text.at(index).isLowSurrogate()) --index;
  return index;
}

}  // namespace

void VisibleLine::update(const QString& text, int cursor, const QFont& font, int width) {
  cursor = std::clamp(cursor, 0, static_cast<int>(text.size()));
  first_ = onCharacter(text, std::max(0, cursor - kReach));
  const int last = onCharacter(text, std::min(static_cast<int>(text.size()), cursor + kReach));
  layout_.setFont(font);
  layout_.setText(text.mid(first_, last - first_));
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout_.setTextOption(option);
  layout_.setCacheEnabled(true);
  layout_.beginLayout();
  QTextLine line = layout_.createLine();
  layout_.endLayout();
  height_ = line.isValid() ? line.height() : QFontMetricsF(font).height();
  const qreal x = line.isValid() ? line.cursorToX(cursor - first_) : 0;
  // From the start while the cursor is in view there; else the cursor at
  // the right edge.
  const qreal room = std::max(1, width - 1);
  scroll_ = first_ == 0 && x <= room ? 0 : x - room;
  cursorX_ = x - scroll_;
}

int VisibleLine::positionAt(qreal x) const {
  const QTextLine line = layout_.lineAt(0);
  if (!line.isValid()) return first_;
  return first_ + line.xToCursor(x + scroll_);
}

void VisibleLine::draw(QPainter& painter, QPointF origin, int selectionStart, int selectionEnd,
                       const QPalette& palette) const {
  QList<QTextLayout::FormatRange> selections;
  const int from = std::max(selectionStart - first_, 0);
  const int to = std::min(selectionEnd - first_, static_cast<int>(layout_.text().size()));
  if (to > from) {
    QTextLayout::FormatRange range;
    range.start = from;
    range.length = to - from;
    range.format.setBackground(palette.brush(QPalette::Highlight));
    range.format.setForeground(palette.brush(QPalette::HighlightedText));
    selections << range;
  }
  painter.setPen(palette.color(QPalette::Text));
  layout_.draw(&painter, origin - QPointF(scroll_, 0), selections);
}

}  // namespace orvandel
