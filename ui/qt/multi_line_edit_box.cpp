// SPDX-License-Identifier: MIT
#include "ui/qt/multi_line_edit_box.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QTextBoundaryFinder>
#include <QWheelEvent>

#include <algorithm>

#include "ui/qt/classic_colours.h"
#include "ui/qt/font_faces.h"
#include "ui/qt/incoming_text.h"
#include "ui/qt/multi_line_accessibility.h"
#include "ui/qt/qt_text.h"

namespace orvandel {

namespace {

// The gap between the box's edge and its text, as Qt's text boxes keep it.
constexpr int kMargin = 1;
// Characters around a position that a word or the input method looks at.
constexpr qsizetype kAround = 1024;

// Faces differ widely in the line gap they ask for at one character height
// (15 to 24 pixels at 16 among the Chinese faces of a Debian desktop), and a
// box whose lines follow the face shows a different number of lines on every
// system. Lines lie at 9/8 of the character height instead.
int pitchFor(const QFont& font) { return (font.pixelSize() * 9 + 4) / 8; }

// Line ends of every kind become the one line feed between paragraphs.
// A text without such ends is passed on as it is, not copied.
QString withLineFeeds(QString text) {
  const auto otherEnd = [](QChar c) {
    return c == QLatin1Char('\r') || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
  };
  // Searching through a const reference keeps begin() from detaching the string, which would copy
  // a shared text just to look at it.
  const QString& look = text;
  if (std::none_of(look.begin(), look.end(), otherEnd)) return text;
  // The pairs go first, so that "a\r\nb\rc" becomes "a\nb\nc". If single characters were replaced
  // first, each pair would turn into two line feeds and add an empty paragraph.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  std::replace_if(text.begin(), text.end(), otherEnd, QLatin1Char('\n'));
  return text;
}

QString menuText(const char* text, QKeySequence::StandardKey key) {
  // The texts and translations of Qt's own text boxes.
  QString label = QCoreApplication::translate("QWidgetTextControl", text);
  // A key without a binding, such as UnknownKey for the Delete entry, gives an empty string here
  // and the label stays without a shortcut. The tab below makes the menu draw what follows it in
  // the shortcut column.
  const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
  if (!shortcut.isEmpty() &&
      !QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus)) {
    label += QLatin1Char('\t') + shortcut;
  }
  return label;
}

}  // namespace

MultiLineEditBox::MultiLineEditBox(const ControlDefinition& definition, QWidget* parent)
    : QAbstractScrollArea(parent) {
  // Every box calls this as it is built, so the function has to bear being called again.
  installMultiLineAccessibility();
  // WinPanel is the classic 2-pixel edge, drawn by qDrawWinPanel in any style.
  setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  setPalette(editBoxPalette(definition));
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setAcceptDrops(true);
  setAcceptDrops(true);
  setFocusPolicy(Qt::StrongFocus);
  // A read-only box takes no composed text either. inputMethodEvent() and inputMethodQuery() check
  // readOnly_ for the same reason.
  setAttribute(Qt::WA_InputMethodEnabled, !definition.readOnly);
  // With key compression Qt may join several waiting key presses into one event, so event->text()
  // can hold more than one character. keyPressEvent() inserts the whole of it.
  setAttribute(Qt::WA_KeyCompression);
  readOnly_ = definition.readOnly;
  layout_.setAlignment(definition.alignment == TextAlignment::Centre ? Qt::AlignHCenter
                                                                     : Qt::AlignLeft);
  setFont(fontFor(definition.font));
  // Called outright because setFont() sends no FontChange when the font is already the one in
  // force, and the layout needs its pitch and width before the first text arrives.
  relayout();
  setBoxText(toQString(definition.text));
}

QString MultiLineEditBox::boxText() const {
  // The text is held with single line feeds and handed out with "\r\n", so "a\nb" leaves as four
  // characters. Positions such as cursor_ count the held text and do not fit the returned string.
  QString text = text_.text();
  return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void MultiLineEditBox::setBoxText(const QString& text) {
  // Kept before the reset because the notice below has to name the text that went away. The
  // history and the layout are emptied with it, since their positions refer to the old text.
  const QString old = text_.text();
  text_.reset(withLineFeeds(text));
  history_.clear();
  layout_.clear();
  cursor_ = anchor_ = top_ = 0;
  desiredX_ = -1;
  notifyTextChanged(this, 0, old, text_.text());
  notifyCursorMoved(this, cursor_);
  viewport()->update();
}

QString MultiLineEditBox::selectedText() const {
  // Line ends stay single line feeds here, unlike in boxText().
  return text_.text().mid(selectionStart(), selectionEnd() - selectionStart());
}

void MultiLineEditBox::relayout() {
  // The font has to be sized in pixels: 16 gives (16 * 9 + 4) / 8 = 18 pixels a line. For a font
  // sized in points pixelSize() is -1, the pitch would come out as 0, and the geometry code
  // divides by it.
  layout_.setFont(font(), pitchFor(font()));
  // At least 1, because a viewport that is still tiny would otherwise give a zero or negative
  // width to wrap at.
  layout_.setLineWidth(std::max(1, viewport()->width() - 2 * kMargin));
  viewport()->update();
}

bool MultiLineEditBox::event(QEvent* event) {
  if (event->type() == QEvent::FontChange) relayout();
  if (event->type() == QEvent::ShortcutOverride) {
    // The editing keys are the box's own, never a window's shortcut.
    auto* key = static_cast<QKeyEvent*>(event);
    if (!key->text().isEmpty() || key->matches(QKeySequence::Copy) ||
        key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Cut) ||
        key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
        key->matches(QKeySequence::SelectAll)) {
      // Esc carries a text of its own (a control character) and so passes the test above. It is
      // left out here so that a window's Esc shortcut still works.
      if (key->key() != Qt::Key_Escape) event->accept();
    }
  }
  return QAbstractScrollArea::event(event);
}

void MultiLineEditBox::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // The lines wrap anew at the new width. top_ is a position in the text and not a row number, so
  // the view still begins at the same piece of text afterwards.
  relayout();
}

void MultiLineEditBox::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange) {
    viewport()->update();
  }
}

// --- Geometry ---------------------------------------------------------------

qreal MultiLineEditBox::cursorX(qsizetype position) const {
  // The x is relative to the start of the text, without kMargin. moved() feeds such a value
  // straight back into xToCursor(), while painting and hit testing deal with the margin
  // themselves.
  const TextLinePlace place = layout_.placeOf(position);
  const LaidSection& laid = layout_.layoutOf(place.section);
  return laid.layout().lineAt(place.line).cursorToX(laid.offsetOf(position));
}

// Walks down row by row from the top of the view until it meets the position's row, so the cost
// depends on the height of the view. A position outside the text, or in a row beyond those walked,
// gives a null rectangle.
QRect MultiLineEditBox::characterRect(qsizetype position) const {
  if (position < 0 || position > text_.size()) return QRect();
  const int pitch = layout_.pitch();
  TextLinePlace row = layout_.placeOf(top_);
  const TextLinePlace target = layout_.placeOf(position);
  // Two rows more than fit by whole division, to take in the one cut off at the bottom edge.
  const int rows = viewport()->height() / pitch + 2;
  for (int k = 0; k <= rows; ++k) {
    if (row == target) {
      const LaidSection& laid = layout_.layoutOf(row.section);
      const QTextLine line = laid.layout().lineAt(row.line);
      const int offset = laid.offsetOf(position);
      const qreal x = line.cursorToX(offset);
      qreal next = x;
      // At the end of a section there is no next character to measure, so next stays at x and the
      // rectangle gets the least width of 1. In right-to-left text next lies left of x, hence the
      // min() and abs() below.
      if (position < row.section.end) next = line.cursorToX(offset + 1);
      // line.y() counts from the top of the section's layout, so the row's share of line * pitch
      // is taken off. What is left is the line's offset within its own row, which is then added to
      // row k of the view.
      const qreal top = kMargin + k * pitch + (line.y() - row.line * pitch);
      return QRectF(kMargin + std::min(x, next), top, std::max<qreal>(1, std::abs(next - x)),
                    line.ascent() + line.descent())
          .toAlignedRect();
    }
    if (!layout_.nextLine(row)) break;
  }
  return QRect();
}

QRect MultiLineEditBox::cursorRect() const {
  QRect rect = characterRect(cursor_);
  if (!rect.isNull()) rect.setWidth(1);
  return rect;
}

qsizetype MultiLineEditBox::positionAt(QPoint point) const {
  const int pitch = layout_.pitch();
  TextLinePlace row = layout_.placeOf(top_);
  // With a pitch of 18 and a margin of 1, y = 40 gives 39 / 18 = 2, the third row in view. A point
  // above the text counts as the first row.
  const int wanted = std::max(0, (point.y() - kMargin) / pitch);
  // The walk stops early at the last line of the text, so a point below the text lands in that
  // line.
  for (int k = 0; k < wanted && layout_.nextLine(row); ++k) {
  }
  const LaidSection& laid = layout_.layoutOf(row.section);
  return laid.positionOf(laid.layout().lineAt(row.line).xToCursor(point.x() - kMargin));
}

// Gives the wrapped line, not the paragraph, and writes its first position through start, which
// must not be null. A position outside the text is pulled to its nearest end.
QString MultiLineEditBox::lineTextAt(qsizetype position, qsizetype* start) const {
  position = std::clamp<qsizetype>(position, 0, text_.size());
  const TextLinePlace place = layout_.placeOf(position);
  *start = layout_.lineStart(place);
  return text_.text().mid(*start, layout_.lineEnd(place) - *start);
}

// The results are in the box's own coordinates, since the viewport's top is added. Rows cut off at
// the bottom edge are included.
std::vector<int> MultiLineEditBox::baselinesInView() const {
  std::vector<int> rows;
  const int pitch = layout_.pitch();
  const int top = viewport()->geometry().top();
  TextLinePlace row = layout_.placeOf(top_);
  for (int k = 0; kMargin + k * pitch < viewport()->height(); ++k) {
    const QTextLine line = layout_.layoutOf(row.section).layout().lineAt(row.line);
    rows.push_back(top +
                   qRound(kMargin + k * pitch + (line.y() - row.line * pitch) + line.ascent()));
    if (!layout_.nextLine(row)) break;
  }
  return rows;
}

// The rows whose line, ink included, lies wholly in view (at least one).
int MultiLineEditBox::fullyVisibleRows() {
  // The caret's line is the one measured, as characters drawn from another face can give a line a
  // different ascent and descent.
  const int pitch = layout_.pitch();
  const TextLinePlace place = layout_.placeOf(cursor_);
  const QTextLine line = layout_.layoutOf(place.section).layout().lineAt(place.line);
  const qreal below = (line.y() - place.line * pitch) + line.ascent() + line.descent();
  const qreal room = viewport()->height() - kMargin - below;
  // With a height of 100, a margin of 1, a pitch of 18 and a line reaching 17 below its row's top,
  // the room is 82. 82 / 18 gives 4, and the first row makes 5: the fifth ends at 1 + 72 + 17 =
  // 90, a sixth would end at 108.
  return std::max(1, static_cast<int>(room / pitch) + 1);
}

void MultiLineEditBox::ensureCursorVisible() {
  const TextLinePlace caret = layout_.placeOf(cursor_);
  TextLinePlace row = layout_.placeOf(top_);
  const qsizetype topStart = layout_.lineStart(row);
  // A caret above the view, or in its top row, makes its own line the top one. In the second case
  // this also moves top_ back to a line start when an edit or a new wrap has left it inside a
  // line.
  if (cursor_ < topStart || (caret == row)) {
    top_ = layout_.lineStart(caret);
    return;
  }
  const int rows = fullyVisibleRows();
  for (int k = 1; k < rows && layout_.nextLine(row); ++k) {
    if (row == caret) return;
  }
  // Below the view: the caret's line becomes the last one wholly shown.
  row = caret;
  // Going back rows - 1 lines puts the caret's line last: with 5 rows the top ends up 4 lines
  // above the caret. At the start of the text the walk simply stops.
  for (int k = 1; k < rows && layout_.previousLine(row); ++k) {
  }
  top_ = layout_.lineStart(row);
}

// --- Drawing ----------------------------------------------------------------

void MultiLineEditBox::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.setPen(palette().color(QPalette::Text));
  const int pitch = layout_.pitch();
  const int height = viewport()->height();
  const QRectF clip(viewport()->rect());
  const qsizetype from = selectionStart();
  const qsizetype to = selectionEnd();
  const bool caret = caretShown_ && hasFocus() && !readOnly_;
  TextLinePlace row = layout_.placeOf(top_);
  // Each turn draws a whole section, which may hold several lines, and k is the view row where its
  // first visible line falls.
  for (int k = 0; kMargin + k * pitch < height;) {
    const TextSection section = row.section;
    const LaidSection& laid = layout_.layoutOf(section);
    const QTextLayout& layout = laid.layout();
    const QPointF origin(kMargin, kMargin + (k - row.line) * pitch);
    QList<QTextLayout::FormatRange> selections;
    // The selection is cut to this section, because a format range counts from the layout's own
    // start. A selection of 10 to 50 shows as positions 30 to 50 in a section that begins at 30.
    if (to > section.start && from < section.end) {
      QTextLayout::FormatRange range;
      range.start = laid.offsetOf(std::max(from, section.start));
      range.length = laid.offsetOf(std::min(to, section.end)) - range.start;
      range.format.setBackground(palette().brush(QPalette::Highlight));
      range.format.setForeground(palette().brush(QPalette::HighlightedText));
      selections << range;
    }
    layout.draw(&painter, origin, selections, clip);
    // A position where two sections of one paragraph meet belongs to the later one. Without the
    // lastOfParagraph test the caret would be drawn twice there, at the end of one section and the
    // start of the next.
    const bool caretHere =
        cursor_ >= section.start &&
        (cursor_ < section.end || (cursor_ == section.end && section.lastOfParagraph));
    if (caretHere && caret) {
      layout.drawCursor(&painter, origin, laid.offsetOf(cursor_), 1);
    }
    k += layout.lineCount() - row.line;
    TextSection next = section;
    if (!layout_.nextSection(next)) break;
    row = {next, 0};
  }
  if (!preedit_.isEmpty()) {
    // What the input method is composing, over the text at the caret.
    const QRect at = cursorRect();
    QFont underlined = font();
    underlined.setUnderline(true);
    painter.setFont(underlined);
    const QRect box = QFontMetrics(underlined).boundingRect(preedit_).translated(at.topLeft());
    painter.fillRect(QRect(at.left(), at.top(), box.width() + 2, at.height()),
                     palette().brush(QPalette::Base));
    painter.drawText(QRect(at.left(), at.top(), box.width() + 2, at.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, preedit_);
  }
}

void MultiLineEditBox::restartBlink() {
  caretShown_ = true;
  // The flash time covers one full cycle, shown and hidden, so the timer runs at half of it. A
  // system setting of 0 means no blinking: the timer stops and the caret stays shown.
  const int flash = QGuiApplication::styleHints()->cursorFlashTime();
  if (hasFocus() && flash > 0) {
    blink_.start(flash / 2, this);
  } else {
    blink_.stop();
  }
  viewport()->update();
}

void MultiLineEditBox::timerEvent(QTimerEvent* event) {
  if (event->timerId() == blink_.timerId()) {
    caretShown_ = !caretShown_;
    viewport()->update(cursorRect().adjusted(-2, -2, 2, 2));
    return;
  }
  // The time for a third click has run out. The next press is an ordinary one again.
  if (event->timerId() == tripleClick_.timerId()) {
    tripleClick_.stop();
    return;
  }
  QAbstractScrollArea::timerEvent(event);
}

void MultiLineEditBox::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  restartBlink();
}

void MultiLineEditBox::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  blink_.stop();
  caretShown_ = false;
  viewport()->update();
}

// --- Caret and selection ----------------------------------------------------

void MultiLineEditBox::caretMoved(qsizetype oldCursor, qsizetype oldAnchor) {
  history_.stopMerging();
  ensureCursorVisible();
  restartBlink();
  if (cursor_ != oldCursor) notifyCursorMoved(this, cursor_);
  // Compares the ends in order, so swapping caret and anchor over the same characters (2 and 5 to
  // 5 and 2) is reported as a caret move but not as a new selection.
  if (std::minmax(cursor_, anchor_) != std::minmax(oldCursor, oldAnchor)) {
    notifySelectionChanged(this, selectionStart(), selectionEnd());
  }
}

void MultiLineEditBox::setCursorPosition(qsizetype position, bool keepAnchor) {
  const qsizetype oldCursor = cursor_;
  const qsizetype oldAnchor = anchor_;
  cursor_ = std::clamp<qsizetype>(position, 0, text_.size());
  if (!keepAnchor) anchor_ = cursor_;
  // -1 means no remembered column. The next vertical move measures the caret's x afresh.
  desiredX_ = -1;
  caretMoved(oldCursor, oldAnchor);
}

void MultiLineEditBox::setSelection(qsizetype anchor, qsizetype cursor) {
  const qsizetype oldCursor = cursor_;
  const qsizetype oldAnchor = anchor_;
  anchor_ = std::clamp<qsizetype>(anchor, 0, text_.size());
  cursor_ = std::clamp<qsizetype>(cursor, 0, text_.size());
  desiredX_ = -1;
  caretMoved(oldCursor, oldAnchor);
}

void MultiLineEditBox::selectAll() {
  setSelection(0, text_.size());
  copySelectionToPrimary();
}

// Works out where a move would lead without moving the caret, so the word and character deletions
// in keyPressEvent() use it too. Vertical moves do change desiredX_.
qsizetype MultiLineEditBox::moved(Move move) {
  const QString& text = text_.text();
  const TextSection section = layout_.sectionAt(cursor_);
  const LaidSection& laid = layout_.layoutOf(section);
  const QTextLayout& layout = laid.layout();
  const int offset = laid.offsetOf(cursor_);
  switch (move) {
    case Move::Right:
    case Move::WordRight: {
      const auto mode = move == Move::Right ? QTextLayout::SkipCharacters : QTextLayout::SkipWords;
      // Inside a section the layout knows where a letter with its marks, or a word, ends. At the
      // section's end one step passes the line feed instead, and min() holds the caret at the end
      // of the text.
      if (cursor_ < section.end) return laid.positionOf(layout.nextCursorPosition(offset, mode));
      return std::min(cursor_ + 1, text_.size());
    }
    case Move::Left:
    case Move::WordLeft: {
      const auto mode = move == Move::Left ? QTextLayout::SkipCharacters : QTextLayout::SkipWords;
      // Three cases follow at a section's start: the start of the text stays put, the start of a
      // paragraph steps back over the line feed, and a start in mid-paragraph has to ask the
      // previous section's layout, since this one holds nothing before the caret.
      if (cursor_ > section.start) {
        return laid.positionOf(layout.previousCursorPosition(offset, mode));
      }
      if (cursor_ == 0) return 0;
      if (section.start == section.paragraph) return cursor_ - 1;
      TextSection previous = section;
      layout_.previousSection(previous);
      const LaidSection& before = layout_.layoutOf(previous);
      return before.positionOf(
          before.layout().previousCursorPosition(before.offsetOf(previous.end), mode));
    }
    case Move::Up:
    case Move::Down:
    case Move::PageUp:
    case Move::PageDown: {
      // The column is measured only on the first of a run of vertical moves. Later ones reuse it,
      // so a caret at x = 200 that passes through a short line comes back to 200 in the next long
      // one.
      if (desiredX_ < 0) desiredX_ = cursorX(cursor_);
      TextLinePlace place = layout_.placeOf(cursor_);
      const bool down = move == Move::Down || move == Move::PageDown;
      // A page keeps one line in common with the last: 5 full rows give 4 steps. A box with room
      // for a single row still moves by 1.
      const int steps =
          move == Move::Up || move == Move::Down ? 1 : std::max(1, fullyVisibleRows() - 1);
      bool movedAtAll = false;
      for (int k = 0; k < steps; ++k) {
        if (!(down ? layout_.nextLine(place) : layout_.previousLine(place))) break;
        movedAtAll = true;
      }
      // With no line left in that direction, a page move goes to the very start or end of the
      // text, while a plain Up or Down leaves the caret where it is.
      if (!movedAtAll)
        return move == Move::PageUp ? 0 : move == Move::PageDown ? text_.size() : cursor_;
      const LaidSection& target = layout_.layoutOf(place.section);
      return target.positionOf(target.layout().lineAt(place.line).xToCursor(desiredX_));
    }
    case Move::LineStart: return layout_.lineStart(layout_.placeOf(cursor_));
    case Move::LineEnd: {
      const TextLinePlace place = layout_.placeOf(cursor_);
      qsizetype end = layout_.lineEnd(place);
      const bool lastLine = place.line + 1 >= layout.lineCount();
      // A wrapped line ends before the blank it broke at, so the caret stays on it.
      if (!lastLine && end > layout_.lineStart(place) && text.at(end - 1).isSpace()) --end;
      return end;
    }
    case Move::Start: return 0;
    case Move::End: return text_.size();
  }
  return cursor_;
}

void MultiLineEditBox::moveCursor(Move move, bool keepAnchor) {
  const bool vertical =
      move == Move::Up || move == Move::Down || move == Move::PageUp || move == Move::PageDown;
  if (!keepAnchor && hasSelection() && (move == Move::Left || move == Move::Right)) {
    // An arrow ends a selection at its own side.
    setCursorPosition(move == Move::Left ? selectionStart() : selectionEnd());
    return;
  }
  const qreal x = desiredX_;
  const qsizetype target = moved(move);
  // setCursorPosition() clears desiredX_, so the column that moved() used is kept aside and put
  // back after a vertical move.
  const qreal keptX = desiredX_;
  setCursorPosition(target, keepAnchor);
  if (vertical) desiredX_ = keptX >= 0 ? keptX : x;
  if (keepAnchor) copySelectionToPrimary();
}

// --- Editing ----------------------------------------------------------------

void MultiLineEditBox::apply(qsizetype position, qsizetype removed, const QString& inserted) {
  // Carries out a change that is already in the history, for edit(), undo() and redo() alike. The
  // removed text is read before replace(), as the notice needs it, and the layout is told before
  // anything below asks it for lines.
  const QString gone = text_.text().mid(position, removed);
  text_.replace(position, removed, inserted);
  layout_.textChanged(position, removed, inserted.size());
  // Keeps the view on the same text when the change lies above it. Replacing 5 characters at 10 by
  // 2 moves a top_ of 100 to 97, and a top_ of 12, inside the removed part, to 10.
  if (top_ > position)
    top_ = top_ >= position + removed ? top_ + inserted.size() - removed : position;
  const qsizetype oldCursor = cursor_;
  const qsizetype oldAnchor = anchor_;
  cursor_ = anchor_ = position + inserted.size();
  desiredX_ = -1;
  // The notices are sent from here and not through caretMoved(), because that would call
  // stopMerging() after every typed character.
  notifyTextChanged(this, position, gone, inserted);
  ensureCursorVisible();
  restartBlink();
  if (cursor_ != oldCursor) notifyCursorMoved(this, cursor_);
  if (oldCursor != oldAnchor) notifySelectionChanged(this, cursor_, cursor_);
}

void MultiLineEditBox::edit(qsizetype position, qsizetype removed, const QString& inserted,
                            EditHistory::Kind kind) {
  // An empty change leaves no undo step. Callers rely on this, for example Backspace at the start
  // of the text.
  if (removed == 0 && inserted.isEmpty()) return;
  // Recorded before apply(), while the characters to be removed can still be read from the text.
  history_.record({position, text_.text().mid(position, removed), inserted}, kind);
  apply(position, removed, inserted);
}

void MultiLineEditBox::insertText(const QString& text) {
  if (readOnly_) return;
  // Only a single character put in without a selection counts as typing. Anything longer, or a
  // replacement, is marked Other.
  edit(selectionStart(), selectionEnd() - selectionStart(), withLineFeeds(text),
       text.size() == 1 && !hasSelection() ? EditHistory::Kind::Typing : EditHistory::Kind::Other);
}

void MultiLineEditBox::removeText(qsizetype start, qsizetype end) {
  if (readOnly_) return;
  start = std::clamp<qsizetype>(start, 0, text_.size());
  // The end is held at or after the start, so a reversed range such as 8 to 3 becomes the empty
  // range 8 to 8 and edit() ignores it.
  end = std::clamp<qsizetype>(end, start, text_.size());
  edit(start, end - start, QString(), EditHistory::Kind::Other);
}

void MultiLineEditBox::undo() {
  if (readOnly_) return;
  if (const std::optional<TextEdit> change = history_.undo()) {
    // The change is applied the other way round: if "ab" at 3 was replaced by "xyz", the three
    // characters at 3 become "ab" again. apply() is used and not edit(), which would record the
    // undo as a new change.
    apply(change->position, change->inserted.size(), change->removed);
  }
}

void MultiLineEditBox::redo() {
  if (readOnly_) return;
  if (const std::optional<TextEdit> change = history_.redo()) {
    apply(change->position, change->removed.size(), change->inserted);
  }
}

void MultiLineEditBox::copy() const {
  // Without a selection the clipboard keeps what it holds.
  if (hasSelection()) QGuiApplication::clipboard()->setText(selectedText());
}

void MultiLineEditBox::copySelectionToPrimary() const {
  QClipboard* clipboard = QGuiApplication::clipboard();
  // The primary selection is the one that a middle click pastes, as under X11. Where the platform
  // has none, nothing happens.
  if (hasSelection() && clipboard->supportsSelection()) {
    clipboard->setText(selectedText(), QClipboard::Selection);
  }
}

void MultiLineEditBox::cut() {
  if (readOnly_ || !hasSelection()) return;
  copy();
  edit(selectionStart(), selectionEnd() - selectionStart(), QString(), EditHistory::Kind::Other);
}

void MultiLineEditBox::paste() { insertIncoming(QGuiApplication::clipboard()->mimeData(), -1); }

// Inserts `source`'s plain text at `position` (-1: in place of the selection).
void MultiLineEditBox::insertIncoming(const QMimeData* source, qsizetype position) {
  if (readOnly_) return;
  const std::optional<QString> text = incomingText(source);
  if (!text) return;
  if (position >= 0) {
    // Caret and anchor meet at the given point, so edit() finds an empty selection and inserts
    // there. Text that was selected elsewhere stays.
    anchor_ = cursor_ = std::clamp<qsizetype>(position, 0, text_.size());
  }
  edit(selectionStart(), selectionEnd() - selectionStart(), withLineFeeds(*text),
       EditHistory::Kind::Other);
}

void MultiLineEditBox::keyPressEvent(QKeyEvent* event) {
  // Tab never enters the text, not even where the box is the window's only
  // tab stop and the focus has nowhere else to go; Esc is the window's.
  if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab ||
      event->key() == Qt::Key_Escape) {
    event->ignore();
    return;
  }
  struct Binding {
    QKeySequence::StandardKey key;
    Move move;
    bool select;
  };
  static const Binding kMoves[] = {
      {QKeySequence::MoveToNextChar, Move::Right, false},
      {QKeySequence::MoveToPreviousChar, Move::Left, false},
      {QKeySequence::MoveToNextWord, Move::WordRight, false},
      {QKeySequence::MoveToPreviousWord, Move::WordLeft, false},
      {QKeySequence::MoveToNextLine, Move::Down, false},
      {QKeySequence::MoveToPreviousLine, Move::Up, false},
      {QKeySequence::MoveToStartOfLine, Move::LineStart, false},
      {QKeySequence::MoveToEndOfLine, Move::LineEnd, false},
      {QKeySequence::MoveToStartOfDocument, Move::Start, false},
      {QKeySequence::MoveToEndOfDocument, Move::End, false},
      {QKeySequence::MoveToNextPage, Move::PageDown, false},
      {QKeySequence::MoveToPreviousPage, Move::PageUp, false},
      {QKeySequence::SelectNextChar, Move::Right, true},
      {QKeySequence::SelectPreviousChar, Move::Left, true},
      {QKeySequence::SelectNextWord, Move::WordRight, true},
      {QKeySequence::SelectPreviousWord, Move::WordLeft, true},
      {QKeySequence::SelectNextLine, Move::Down, true},
      {QKeySequence::SelectPreviousLine, Move::Up, true},
      {QKeySequence::SelectStartOfLine, Move::LineStart, true},
      {QKeySequence::SelectEndOfLine, Move::LineEnd, true},
      {QKeySequence::SelectStartOfDocument, Move::Start, true},
      {QKeySequence::SelectEndOfDocument, Move::End, true},
      {QKeySequence::SelectNextPage, Move::PageDown, true},
      {QKeySequence::SelectPreviousPage, Move::PageUp, true},
  };
  // Moving and selecting come before the read-only check further down, so they work in a read-only
  // box as well.
  for (const Binding& binding : kMoves) {
    if (event->matches(binding.key)) {
      moveCursor(binding.move, binding.select);
      event->accept();
      return;
    }
  }
  // Lets each branch below act, accept the event and return in one statement. Cut, paste, undo and
  // redo check readOnly_ themselves, so in a read-only box their keys are accepted but change
  // nothing.
  const auto done = [event] { event->accept(); };
  if (event->matches(QKeySequence::SelectAll)) return selectAll(), done();
  if (event->matches(QKeySequence::Copy)) return copy(), done();
  if (event->matches(QKeySequence::Cut)) return cut(), done();
  if (event->matches(QKeySequence::Paste)) return paste(), done();
  if (event->matches(QKeySequence::Undo)) return undo(), done();
  if (event->matches(QKeySequence::Redo)) return redo(), done();
  if (readOnly_) {
    event->ignore();
    return;
  }
  const auto removeTo = [this](qsizetype other, EditHistory::Kind kind) {
    // minmax() returns references, one of them to cursor_ itself. edit() takes its numbers by
    // value, so they hold even though apply() moves the caret.
    const auto [start, end] = std::minmax(cursor_, other);
    edit(start, end - start, QString(), kind);
  };
  if (event->matches(QKeySequence::DeleteStartOfWord)) {
    if (hasSelection()) return removeTo(anchor_, EditHistory::Kind::Other), done();
    // The deletion runs from the caret to where the word move would have taken it, so both follow
    // the same word rules.
    return removeTo(moved(Move::WordLeft), EditHistory::Kind::Other), done();
  }
  if (event->matches(QKeySequence::DeleteEndOfWord)) {
    if (hasSelection()) return removeTo(anchor_, EditHistory::Kind::Other), done();
    return removeTo(moved(Move::WordRight), EditHistory::Kind::Other), done();
  }
  // Shift with Backspace counts as Backspace. Any other modifier has to match a standard key.
  const bool backspace =
      event->matches(QKeySequence::Backspace) ||
      (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier));
  if (backspace || event->matches(QKeySequence::Delete)) {
    if (hasSelection()) return removeTo(anchor_, EditHistory::Kind::Other), done();
    // Backspace takes one character back; Delete a whole letter with its marks.
    qsizetype other = cursor_;
    if (backspace && cursor_ > 0) {
      // A character beyond U+FFFF is stored as two code units. Both halves go together, since half
      // a pair left behind would be broken text. At the start of the text other stays equal to
      // cursor_ and nothing is removed.
      other = cursor_ - 1;
      if (other > 0 && text_.text().at(other).isLowSurrogate() &&
          text_.text().at(other - 1).isHighSurrogate()) {
        --other;
      }
    } else if (!backspace) {
      other = moved(Move::Right);
    }
    return removeTo(other, EditHistory::Kind::Deleting), done();
  }
  if (event->matches(QKeySequence::InsertParagraphSeparator) ||
      event->matches(QKeySequence::InsertLineSeparator)) {
    return insertText(QStringLiteral("\n")), done();
  }
  const QString typed = event->text();
  // The first character decides: control characters are kept out, while a surrogate is let in
  // explicitly because half a pair does not count as printable. Ctrl and Meta combinations go on
  // to the parent.
  if (!typed.isEmpty() && (typed.at(0).isPrint() || typed.at(0).isSurrogate()) &&
      !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
    edit(selectionStart(), selectionEnd() - selectionStart(), typed,
         hasSelection() ? EditHistory::Kind::Other : EditHistory::Kind::Typing);
    return done();
  }
  event->ignore();
}

void MultiLineEditBox::inputMethodEvent(QInputMethodEvent* event) {
  if (readOnly_) {
    event->ignore();
    return;
  }
  const QString commit = event->commitString();
  // An event may commit text, replace text, or only change the composition. An empty commit with a
  // replacement length is a pure deletion.
  if (!commit.isEmpty() || event->replacementLength() > 0) {
    qsizetype start = selectionStart();
    qsizetype end = selectionEnd();
    if (event->replacementLength() > 0) {
      // The replacement counts from the caret: with the caret at 10, a start of -3 and a length of
      // 3 replace the positions 7 to 10. Both ends are held inside the text.
      start = std::clamp<qsizetype>(cursor_ + event->replacementStart(), 0, text_.size());
      end = std::clamp<qsizetype>(start + event->replacementLength(), start, text_.size());
    }
    edit(start, end - start, withLineFeeds(commit), EditHistory::Kind::Other);
  }
  // The composition is kept apart from the text and painted over it. It reaches the text, the
  // history and the notices when it is committed.
  preedit_ = event->preeditString();
  viewport()->update();
  event->accept();
}

QVariant MultiLineEditBox::inputMethodQuery(Qt::InputMethodQuery query) const {
  // The input method sees the characters around the caret, never the whole text.
  const qsizetype from = std::max<qsizetype>(text_.paragraphStart(cursor_), cursor_ - kAround);
  switch (query) {
    case Qt::ImEnabled: return !readOnly_;
    case Qt::ImCursorRectangle: return cursorRect().translated(viewport()->pos());
    case Qt::ImFont: return font();
    case Qt::ImCursorPosition: return static_cast<int>(cursor_ - from);
    case Qt::ImAnchorPosition:
      // An anchor far from the caret is pulled to the edge of the window, so the reported number
      // is not negative.
      return static_cast<int>(std::clamp(anchor_, from, cursor_ + kAround) - from);
    case Qt::ImSurroundingText: {
      const qsizetype to = std::min(text_.paragraphEnd(cursor_), cursor_ + kAround);
      return text_.text().mid(from, to - from);
    }
    case Qt::ImCurrentSelection: return selectedText().left(kAround);
    case Qt::ImAbsolutePosition: return static_cast<int>(cursor_);
    default: return QAbstractScrollArea::inputMethodQuery(query);
  }
}

// --- Mouse ------------------------------------------------------------------

void MultiLineEditBox::wheelEvent(QWheelEvent* event) {
  // No scroll bars, but the wheel moves the view by lines as in Qt's boxes.
  wheelSteps_ += event->angleDelta().y();
  // Fine wheels and touchpads send parts of a step, which add up until they make a whole one of
  // 120. A sum of 200 at 3 lines a step scrolls 3 lines and leaves 80 for the next event; negative
  // sums scroll down.
  const int lines =
      wheelSteps_ / QWheelEvent::DefaultDeltasPerStep * QApplication::wheelScrollLines();
  wheelSteps_ %= QWheelEvent::DefaultDeltasPerStep;
  TextLinePlace top = layout_.placeOf(top_);
  for (int k = 0; k < std::abs(lines); ++k) {
    if (!(lines < 0 ? layout_.nextLine(top) : layout_.previousLine(top))) break;
  }
  // Scrolling moves only the top of the view. The caret stays where it is and may be out of sight
  // until the next move or edit brings it back.
  top_ = layout_.lineStart(top);
  viewport()->update();
  event->accept();
}

void MultiLineEditBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  setFocus(Qt::MouseFocusReason);
  const QPoint point = event->position().toPoint();
  // The timer is started by mouseDoubleClickEvent(), so this press counts as a third click if it
  // comes soon enough and close enough to the second.
  if (tripleClick_.isActive() &&
      (point - tripleClickPoint_).manhattanLength() < QApplication::startDragDistance()) {
    // A third click selects the whole line (the paragraph).
    tripleClick_.stop();
    const qsizetype start = text_.paragraphStart(cursor_);
    const qsizetype end = text_.paragraphEnd(cursor_);
    // The line feed after the paragraph is selected with it. The last paragraph has none, so the
    // end is held at the size of the text.
    setSelection(start, std::min(end + 1, text_.size()));
    copySelectionToPrimary();
    event->accept();
    return;
  }
  mouseSelecting_ = true;
  // Shift keeps the anchor and stretches the selection to the clicked point. Without it both ends
  // meet there, and dragging extends from that point.
  setCursorPosition(positionAt(point), event->modifiers() & Qt::ShiftModifier);
  event->accept();
}

void MultiLineEditBox::mouseMoveEvent(QMouseEvent* event) {
  if (!mouseSelecting_ || !(event->buttons() & Qt::LeftButton)) {
    event->ignore();
    return;
  }
  QPoint point = event->position().toPoint();
  // Beyond the top or the bottom the view moves on by a line.
  if (point.y() < 0) {
    TextLinePlace top = layout_.placeOf(top_);
    if (layout_.previousLine(top)) top_ = layout_.lineStart(top);
    // The point is pulled back inside the viewport, so that positionAt() picks a character in the
    // row that has just come into view.
    point.setY(0);
  } else if (point.y() >= viewport()->height()) {
    TextLinePlace top = layout_.placeOf(top_);
    if (layout_.nextLine(top)) top_ = layout_.lineStart(top);
    point.setY(viewport()->height() - 1);
  }
  const qsizetype oldCursor = cursor_;
  const qsizetype oldAnchor = anchor_;
  // Only the caret follows the mouse. The anchor stays where the press put it, which makes the
  // selection.
  cursor_ = positionAt(point);
  desiredX_ = -1;
  if (cursor_ != oldCursor) caretMoved(oldCursor, oldAnchor);
  viewport()->update();
  event->accept();
}

void MultiLineEditBox::mouseReleaseEvent(QMouseEvent* event) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (event->button() == Qt::MiddleButton && clipboard->supportsSelection()) {
    // Positions arrive in the viewport's coordinates, as the box wants them.
    insertIncoming(clipboard->mimeData(QClipboard::Selection),
                   positionAt(event->position().toPoint()));
    event->accept();
    return;
  }
  if (event->button() == Qt::LeftButton && mouseSelecting_) {
    mouseSelecting_ = false;
    // Copied once at the end of the drag and not at every mouse move.
    copySelectionToPrimary();
    event->accept();
    return;
  }
  event->ignore();
}

void MultiLineEditBox::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  // The word under the mouse, by the word rules, in the characters around it.
  const qsizetype position = positionAt(event->position().toPoint());
  // The search is limited to the paragraph and to kAround characters on either side, so a double
  // click in a very long paragraph stays cheap. Positions from the finder count from this start.
  const qsizetype from = std::max(text_.paragraphStart(position), position - kAround);
  const qsizetype to = std::min(text_.paragraphEnd(position), position + kAround);
  const QString around = text_.text().mid(from, to - from);
  QTextBoundaryFinder words(QTextBoundaryFinder::Word, around);
  words.setPosition(position - from);
  qsizetype start = position - from;
  qsizetype end = start;
  // In "foo bar" a click at 5 is inside a word and goes back to 4. A click at 4 already starts a
  // word and stays. A click at 3, just after "foo", goes back to 0 and so selects "foo".
  if (!words.isAtBoundary() || !(words.boundaryReasons() & QTextBoundaryFinder::StartOfItem)) {
    start = std::max<qsizetype>(0, words.toPreviousBoundary());
  }
  // The finder has moved or may have run off the front, so it is set to the word's start before it
  // looks for the end. If it finds no further boundary, the rest of the searched text is taken.
  words.setPosition(start);
  end = words.toNextBoundary();
  if (end < 0) end = around.size();
  setSelection(from + start, from + end);
  copySelectionToPrimary();
  // Moving the mouse with the button still down must not change the word selection just made.
  mouseSelecting_ = false;
  tripleClickPoint_ = event->position().toPoint();
  tripleClick_.start(QGuiApplication::styleHints()->mouseDoubleClickInterval(), this);
  event->accept();
}

void MultiLineEditBox::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  const bool editable = !readOnly_;
  // Builds one entry, with an object name that stays the same in every language. The slot's own
  // checks still apply when the entry is chosen.
  const auto add = [&](const char* objectName, const char* text, QKeySequence::StandardKey key,
                       bool enabled, auto slot) {
    QAction* action = menu.addAction(menuText(text, key));
    action->setObjectName(QString::fromLatin1(objectName));
    action->setEnabled(enabled);
    QObject::connect(action, &QAction::triggered, this, slot);
  };
  const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
  if (editable) {
    add("edit-undo", "&Undo", QKeySequence::Undo, canUndo(), [this] { undo(); });
    add("edit-redo", "&Redo", QKeySequence::Redo, canRedo(), [this] { redo(); });
    menu.addSeparator();
    add("edit-cut", "Cu&t", QKeySequence::Cut, hasSelection(), [this] { cut(); });
  }
  add("edit-copy", "&Copy", QKeySequence::Copy, hasSelection(), [this] { copy(); });
  if (editable) {
    add("edit-paste", "&Paste", QKeySequence::Paste, incomingText(clipboard).has_value(),
        [this] { paste(); });
    add("edit-delete", "Delete", QKeySequence::UnknownKey, hasSelection(),
        [this] { removeText(selectionStart(), selectionEnd()); });
  }
  menu.addSeparator();
  add("select-all", "Select All", QKeySequence::SelectAll, text_.size() > 0,
      [this] { selectAll(); });
  // exec() returns when the menu closes, so the menu can live on the stack.
  menu.exec(event->globalPos());
}

// --- Drops ------------------------------------------------------------------

bool MultiLineEditBox::acceptsDrop(const QMimeData* source) const {
  // Asked on entry, on every move and again at the drop, so the answer follows the state of the
  // box at that moment.
  return isEnabled() && !readOnly_ && incomingText(source).has_value();
}

void MultiLineEditBox::dragEnterEvent(QDragEnterEvent* event) {
  if (!acceptsDrop(event->mimeData())) {
    event->ignore();
    return;
  }
  // A copy, never a move: the source keeps its text.
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void MultiLineEditBox::dragMoveEvent(QDragMoveEvent* event) {
  if (!acceptsDrop(event->mimeData())) {
    event->ignore();
    return;
  }
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void MultiLineEditBox::dropEvent(QDropEvent* event) {
  if (!acceptsDrop(event->mimeData())) {
    event->ignore();
    return;
  }
  // The text goes in at the mouse and not at the caret. insertIncoming() drops any selection
  // first, so nothing is replaced.
  insertIncoming(event->mimeData(), positionAt(event->position().toPoint()));
  event->setDropAction(Qt::CopyAction);
  event->accept();
  setFocus(Qt::MouseFocusReason);
}

}  // namespace orvandel
