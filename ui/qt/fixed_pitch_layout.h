// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QTextLayout>

#include <memory>
#include <vector>

#include "ui/qt/box_text.h"

namespace orvandel {

// A stretch of the text that is laid out as one: a paragraph, or, in a
// paragraph longer than kSectionLength, a part of it. Positions are
// indexes into the whole text; `end` is the paragraph's line feed or the
// end of the text when `lastOfParagraph`.
struct TextSection {
  qsizetype paragraph = 0;
  qsizetype start = 0;
  qsizetype end = 0;
  bool lastOfParagraph = true;
  bool operator==(const TextSection&) const = default;
};

// One line of the text as a box shows it.
struct TextLinePlace {
  TextSection section;
  int line = 0;
  bool operator==(const TextLinePlace&) const = default;
};

// A section laid out: Qt's layout of what it shows, and where the layout's
// characters lie in the text. A letter with more than kMarksShown marks
// shows its first kMarksShown (the others would stack far above the line),
// so that the layout costs what the box can show.
class LaidSection {
 public:
  static constexpr int kMarksShown = 64;

  const TextSection& section() const { return section_; }
  const QTextLayout& layout() const { return layout_; }
  // The layout's offset for a position of the text in the section, and back.
  int offsetOf(qsizetype position) const;
  qsizetype positionOf(int offset) const;

 private:
  friend class FixedPitchLayout;
  LaidSection(const TextSection& section, const QString& text, const QFont& font);

  TextSection section_;
  QTextLayout layout_;
  std::vector<qsizetype> positions_;  // by offset, from the start; none: one for one
  quint64 used_ = 0;
};

// The layout of a multi-line box's text: words wrap at the box's width by
// Qt's own rules, and every line lies at one pitch with its baseline at
// four fifths of it, whatever face shows it. Only the sections a view asks
// for are laid out, a few kept, so a text of any length costs what the
// box shows. A paragraph longer than kSectionLength is laid out in parts of
// about that length, each starting a line of its own, at fixed distances
// from the paragraph's start (moved to the next break opportunity, or
// between two characters): where a line of such a paragraph lies then
// follows from the text near it alone.
class FixedPitchLayout {
 public:
  static constexpr qsizetype kSectionLength = 8192;

  explicit FixedPitchLayout(const BoxText& text) : text_(text) {}

  void setFont(const QFont& font, int pitch);
  void setLineWidth(qreal width);
  void setAlignment(Qt::Alignment alignment);
  int pitch() const { return pitch_; }
  Qt::Alignment alignment() const { return alignment_; }

  // The section holding `position`; a position where one section of a
  // paragraph ends and the next begins belongs to the next.
  TextSection sectionAt(qsizetype position) const;
  bool nextSection(TextSection& section) const;
  bool previousSection(TextSection& section) const;

  // The section laid out, line i's top at i × pitch.
  const LaidSection& layoutOf(const TextSection& section);

  TextLinePlace placeOf(qsizetype position);
  bool nextLine(TextLinePlace& place);
  bool previousLine(TextLinePlace& place);
  // Where the line starts and ends in the text (trailing blanks included).
  qsizetype lineStart(const TextLinePlace& place);
  qsizetype lineEnd(const TextLinePlace& place);

  // Call after the text changed: what was laid out there is laid out again.
  void textChanged(qsizetype position, qsizetype removed, qsizetype added);
  void clear() { laid_.clear(); }

  // All characters ever laid out, for the tests that nothing else is.
  qsizetype laidOutCharacters() const { return laidOutCharacters_; }

 private:
  qsizetype anchor(qsizetype paragraph, qsizetype index, qsizetype end) const;
  TextSection sectionOf(qsizetype paragraph, qsizetype end, qsizetype index) const;

  const BoxText& text_;
  QFont font_;
  int pitch_ = 18;
  qreal lineWidth_ = 100;
  Qt::Alignment alignment_ = Qt::AlignLeft;
  std::vector<std::unique_ptr<LaidSection>> laid_;
  quint64 clock_ = 0;
  qsizetype laidOutCharacters_ = 0;
};

}  // namespace orvandel
