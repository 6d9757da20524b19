// SPDX-License-Identifier: MIT
#include "ui/qt/fixed_pitch_layout.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace orvandel {

FixedPitchLayout::FixedPitchLayout(QTextDocument* document, int pitch)
    : QPlainTextDocumentLayout(document), pitch_(pitch) {}

QRectF FixedPitchLayout::blockBoundingRect(const QTextBlock& block) const {
  const QRectF natural = QPlainTextDocumentLayout::blockBoundingRect(block);
  if (!block.isValid() || !block.isVisible()) return natural;
  QTextLayout* layout = block.layout();
  const int lines = layout->lineCount();
  const qreal baseline = pitch_ * 4 / qreal(5);
  for (int i = 0; i < lines; ++i) {
    QTextLine line = layout->lineAt(i);
    line.setPosition(
        QPointF(line.x(), i * pitch_ + baseline - line.ascent() - qMax(line.leading(), qreal(0))));
  }
  qreal height = qreal(lines) * pitch_;
  // The last block carries the document's bottom margin, as the plain layout's does.
  if (!block.next().isValid()) height += document()->documentMargin();
  return QRectF(0, 0, natural.width(), height);
}

}  // namespace orvandel
