// SPDX-License-Identifier: MIT
#include "ui/qt/fixed_pitch_layout.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace orvandel {

namespace {

// Sections laid out and kept: more than a view of the box ever shows.
constexpr std::size_t kKept = 16;
// How far past a section's nominal start a break opportunity is looked for.
constexpr qsizetype kBreakReach = 64;
// How far a character (a letter with its marks) may reach past that start.
constexpr qsizetype kCharacterReach = 1024;
// Context on each side of the characters looked at, for the break rules.
constexpr qsizetype kContext = 16;

}  // namespace

// Gives the layout the section's text. Where a run of combining marks is longer than kMarksShown,
// the surplus marks are left out and positions_ records where each shown character lies in the
// section. An empty positions_ means that the layout's offsets and the section's agree, which
// spares ordinary text the table.
LaidSection::LaidSection(const TextSection& section, const QString& text, const QFont& font)
    : section_(section) {
  const qsizetype length = section.end - section.start;
  const QStringView part = QStringView(text).mid(section.start, length);
  int marks = 0;
  bool stacked = false;
  for (const QChar c : part) {
    marks = c.isMark() ? marks + 1 : 0;
    if (marks > kMarksShown) {
      stacked = true;
      break;
    }
  }
  if (!stacked) {
    layout_.setText(part.toString());
  } else {
    QString shown;
    marks = 0;
    for (qsizetype i = 0; i < length; ++i) {
      marks = part[i].isMark() ? marks + 1 : 0;
      if (marks > kMarksShown) continue;
      shown += part[i];
      positions_.push_back(i);
    }
    // One entry past the last shown character, so that the offset at the end of the layout maps to
    // the end of the section.
    positions_.push_back(length);
    layout_.setText(shown);
  }
  layout_.setFont(font);
}

int LaidSection::offsetOf(qsizetype position) const {
  const qsizetype relative = position - section_.start;
  if (positions_.empty()) return static_cast<int>(relative);
  // Finds the last shown character at or before the position. With positions_ 0, 1, 2, 5, position
  // 3 finds the 2 at offset 2, and as 2 is not 3 the result is offset 3, which positionOf turns
  // into 5.
  const auto it = std::upper_bound(positions_.begin(), positions_.end(), relative) - 1;
  // A position among the marks not shown lies after those shown.
  const auto offset = it - positions_.begin();
  return static_cast<int>(*it == relative ? offset : offset + 1);
}

qsizetype LaidSection::positionOf(int offset) const {
  if (positions_.empty()) return section_.start + offset;
  const auto last = static_cast<int>(positions_.size()) - 1;
  return section_.start + positions_[static_cast<std::size_t>(std::clamp(offset, 0, last))];
}

void FixedPitchLayout::setFont(const QFont& font, int pitch) {
  font_ = font;
  pitch_ = pitch;
  clear();
}

void FixedPitchLayout::setLineWidth(qreal width) {
  // Widgets may set the same width again and again; returning here keeps the sections already laid
  // out.
  if (width == lineWidth_) return;
  lineWidth_ = width;
  clear();
}

void FixedPitchLayout::setAlignment(Qt::Alignment alignment) {
  alignment_ = alignment;
  clear();
}

// Where section `index` of the paragraph [paragraph, end) starts.
qsizetype FixedPitchLayout::anchor(qsizetype paragraph, qsizetype index, qsizetype end) const {
  // The result depends on the text and the index alone, not on which sections were asked for
  // before, so neighbouring sections agree on their common border.
  if (index == 0) return paragraph;
  const qsizetype nominal = paragraph + index * kSectionLength;
  if (nominal >= end) return end;
  const QString& text = text_.text();
  // Just a slice around the nominal start is examined, so the cost does not grow with the
  // paragraph. The slice begins up to 16 characters early to give the break rules their context.
  const qsizetype from = std::max(paragraph, nominal - kContext);
  const qsizetype to = std::min(end, nominal + kCharacterReach + kContext);
  const QString window = text.mid(from, to - from);
  const qsizetype offset = nominal - from;
  // A line break opportunity within 64 characters is preferred, since a section's end also ends a
  // line; failing that, the next whole character within 1024.
  for (auto type : {QTextBoundaryFinder::Line, QTextBoundaryFinder::Grapheme}) {
    QTextBoundaryFinder finder(type, window);
    finder.setPosition(offset);
    const qsizetype reach = type == QTextBoundaryFinder::Line ? kBreakReach : kCharacterReach;
    // toNextBoundary returns -1 when it runs out, which ends the loop through at > 0.
    for (qsizetype at = finder.isAtBoundary() ? offset : finder.toNextBoundary();
         at > 0 && at <= offset + reach; at = finder.toNextBoundary()) {
      if (from + at >= end) return end;
      // The end of the slice counts as a boundary merely because the slice stops there, so a
      // candidate needs 16 characters of context after it.
      if (at + kContext <= window.size() || from + at == end) return from + at;
    }
  }
  // A single character longer than the reach: cut it, though never
  // between the halves of a surrogate pair.
  return text.at(nominal).isLowSurrogate() ? nominal + 1 : nominal;
}

TextSection FixedPitchLayout::sectionOf(qsizetype paragraph, qsizetype end, qsizetype index) const {
  TextSection section;
  section.paragraph = paragraph;
  section.start = anchor(paragraph, index, end);
  // The end is the start of the next index, so sections join without gap or overlap.
  section.end = anchor(paragraph, index + 1, end);
  section.lastOfParagraph = section.end == end;
  return section;
}

TextSection FixedPitchLayout::sectionAt(qsizetype position) const {
  // The sections laid out are tried first, which avoids the boundary search. A position on the
  // border of two sections belongs to the later one; the end of a paragraph belongs to its last
  // section.
  for (const auto& laid : laid_) {
    const TextSection& s = laid->section_;
    if (position >= s.start && (position < s.end || (position == s.end && s.lastOfParagraph))) {
      return s;
    }
  }
  const qsizetype paragraph = text_.paragraphStart(position);
  const qsizetype end = text_.paragraphEnd(position);
  if (end - paragraph <= kSectionLength) return {paragraph, paragraph, end, true};
  // Each section starts at or a little after its nominal start.
  qsizetype index = std::max<qsizetype>(0, (position - paragraph) / kSectionLength);
  // The division gives a first guess, and as a section may start after its nominal start, the
  // guess can be too high. If section 1 starts 20 characters late, a position 5 past its nominal
  // start guesses 1 and steps back to 0.
  TextSection section = sectionOf(paragraph, end, index);
  while (position < section.start && index > 0) section = sectionOf(paragraph, end, --index);
  while (position >= section.end && !section.lastOfParagraph) {
    section = sectionOf(paragraph, end, ++index);
  }
  return section;
}

bool FixedPitchLayout::nextSection(TextSection& section) const {
  if (!section.lastOfParagraph) {
    section = sectionAt(section.end);
    return true;
  }
  // The last section ends at its line feed, so the next paragraph starts at end + 1; an end equal
  // to the text's size means there is none.
  if (section.end >= text_.size()) return false;
  section = sectionAt(section.end + 1);
  return true;
}

bool FixedPitchLayout::previousSection(TextSection& section) const {
  if (section.start > section.paragraph) {
    section = sectionAt(section.start - 1);
    return true;
  }
  if (section.paragraph == 0) return false;
  // This is the line feed before the paragraph, which sectionAt assigns to the last section of the
  // paragraph it ends.
  section = sectionAt(section.paragraph - 1);
  return true;
}

// Returns the kept layout or makes one, dropping the least recently used once 16 are kept. The
// reference lasts until its entry is dropped; as entries are held by pointer, growth of the vector
// does not move them.
const LaidSection& FixedPitchLayout::layoutOf(const TextSection& section) {
  ++clock_;
  for (const auto& laid : laid_) {
    if (laid->section_ == section) {
      laid->used_ = clock_;
      return *laid;
    }
  }
  if (laid_.size() >= kKept) {
    laid_.erase(std::min_element(laid_.begin(), laid_.end(),
                                 [](const auto& a, const auto& b) { return a->used_ < b->used_; }));
  }
  std::unique_ptr<LaidSection> laid(new LaidSection(section, text_.text(), font_));
  QTextLayout& layout = laid->layout_;
  QTextOption option(alignment_);
  // Chinese text has no spaces: break between any two characters if need be.
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.setCacheEnabled(true);
  // Each baseline lies four fifths down its line, whatever the height of the fonts used in it:
  // with a pitch of 15, at 12, 27, 42 and so on.
  const qreal baseline = pitch_ * 4 / qreal(5);
  layout.beginLayout();
  for (int i = 0;; ++i) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    // The width comes first: setting it fills the line with text, and the ascent used below is
    // known only then.
    line.setLineWidth(lineWidth_);
    line.setPosition(
        QPointF(0, i * pitch_ + baseline - line.ascent() - qMax(line.leading(), qreal(0))));
  }
  layout.endLayout();
  laidOutCharacters_ += layout.text().size();
  laid->used_ = clock_;
  laid_.push_back(std::move(laid));
  return *laid_.back();
}

TextLinePlace FixedPitchLayout::placeOf(qsizetype position) {
  TextLinePlace place;
  place.section = sectionAt(position);
  const LaidSection& laid = layoutOf(place.section);
  // The layout is asked with its own offset, which differs from the position where marks were left
  // out.
  const QTextLine line = laid.layout().lineForTextPosition(laid.offsetOf(position));
  place.line = line.isValid() ? line.lineNumber() : std::max(0, laid.layout().lineCount() - 1);
  return place;
}

bool FixedPitchLayout::nextLine(TextLinePlace& place) {
  // Lines are counted within their section, so crossing into the next one starts again at 0.
  if (place.line + 1 < layoutOf(place.section).layout().lineCount()) {
    ++place.line;
    return true;
  }
  TextSection next = place.section;
  if (!nextSection(next)) return false;
  place = {next, 0};
  return true;
}

bool FixedPitchLayout::previousLine(TextLinePlace& place) {
  if (place.line > 0) {
    --place.line;
    return true;
  }
  TextSection previous = place.section;
  if (!previousSection(previous)) return false;
  // Moving up into a section lands on its last line, which has to be laid out first to be counted.
  place = {previous, std::max(0, layoutOf(previous).layout().lineCount() - 1)};
  return true;
}

qsizetype FixedPitchLayout::lineStart(const TextLinePlace& place) {
  const LaidSection& laid = layoutOf(place.section);
  const QTextLine line = laid.layout().lineAt(place.line);
  return laid.positionOf(line.isValid() ? line.textStart() : 0);
}

qsizetype FixedPitchLayout::lineEnd(const TextLinePlace& place) {
  const LaidSection& laid = layoutOf(place.section);
  const QTextLine line = laid.layout().lineAt(place.line);
  if (!line.isValid()) return place.section.start;
  // For a wrapped line this is also the start of the next line, so the position alone does not
  // tell the two apart.
  return laid.positionOf(line.textStart() + line.textLength());
}

void FixedPitchLayout::textChanged(qsizetype position, qsizetype removed, qsizetype added) {
  // Sections well before the change keep their layout; sections of later
  // paragraphs move with the text; the rest is laid out again when asked.
  const qsizetype shift = added - removed;
  // A paragraph that has become short is one section again.
  const qsizetype paragraph = text_.paragraphStart(position);
  const bool wholeNow = text_.paragraphEnd(position) - paragraph <= kSectionLength;
  std::erase_if(laid_, [&](const auto& laid) {
    TextSection& s = laid->section_;
    // A section's end was chosen by reading the text after it, so one ending within 80 characters
    // of the change is dropped as well. For a change at 1000, a section ending at 900 stays and
    // one ending at 950 goes.
    if (s.end + kBreakReach + kContext < position && !(wholeNow && s.paragraph == paragraph)) {
      return false;
    }
    // Strictly greater: a paragraph starting right at the end of the removed range may have lost
    // the line feed before it and joined the one above.
    if (s.paragraph > position + removed) {
      s.paragraph += shift;
      s.start += shift;
      s.end += shift;
      return false;
    }
    return true;
  });
}

}  // namespace orvandel
