// SPDX-License-Identifier: MIT
#pragma once

#include <QPlainTextDocumentLayout>

namespace orvandel {

// The plain-text layout, which lays out only the lines a view shows and so
// takes a text of any length at once, with every line at one pitch instead
// of the height of the faces it happens to use. Each line's baseline lies
// at four fifths of its pitch, as in a fixed-height rich-text line.
class FixedPitchLayout final : public QPlainTextDocumentLayout {
 public:
  FixedPitchLayout(QTextDocument* document, int pitch);

  // Lays out the block if need be, puts its lines at the pitch and gives
  // the block the height of its lines at that pitch. Every view asks for a
  // block's rectangle before it reads or draws the block's lines.
  QRectF blockBoundingRect(const QTextBlock& block) const override;

 private:
  int pitch_;
};

}  // namespace orvandel
