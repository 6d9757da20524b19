// SPDX-License-Identifier: MIT
#include "ui/qt/multi_line_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTextBoundaryFinder>
#include <QWidget>

#include <algorithm>

#include "ui/qt/multi_line_edit_box.h"

namespace orvandel {

namespace {

// Characters on each side of an offset that a word or a sentence is looked for in.
constexpr qsizetype kAround = 4096;

// Presents a multi-line edit box to assistive tools as text that can be read, selected and edited.
// Every answer is taken from the box when asked; positions are indexes into its whole text,
// narrowed to the int that Qt's interfaces use. textAtOffset finds the unit around an offset, and
// the before and after variants step to the neighbouring unit by calling it twice. The notify
// functions below go the other way and report changes to clients.
class MultiLineInterface final : public QAccessibleWidget,
                                 public QAccessibleTextInterface,
                                 public QAccessibleEditableTextInterface {
 public:
  explicit MultiLineInterface(MultiLineEditBox* box)
      : QAccessibleWidget(box, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    // A client reaches deleteText, insertText and replaceText through this answer alone.
    if (type == QAccessible::EditableTextInterface) {
      return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text type) const override {
    if (type == QAccessible::Value) return box()->plainText();
    return QAccessibleWidget::text(type);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !box()->isReadOnly();
    state.readOnly = box()->isReadOnly();
    state.multiLine = true;
    state.selectableText = true;
    return state;
  }

  // QAccessibleTextInterface
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    if (index != 0 || !box()->hasSelection()) return;
    *start = static_cast<int>(box()->selectionStart());
    *end = static_cast<int>(box()->selectionEnd());
  }
  int selectionCount() const override { return box()->hasSelection() ? 1 : 0; }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    // Setting the cursor where it already stands is meant to drop the selection and nothing else;
    // this relies on setCursorPosition doing so.
    if (index == 0) box()->setCursorPosition(box()->cursorPosition());
  }
  void setSelection(int index, int start, int end) override {
    if (index == 0) box()->setSelection(start, end);
  }
  int cursorPosition() const override { return static_cast<int>(box()->cursorPosition()); }
  void setCursorPosition(int position) override { box()->setCursorPosition(position); }
  QString text(int start, int end) const override {
    // Without the clamp, an end before the start, such as 5 and 4, would give mid a length of −1,
    // which means everything up to the end.
    return box()->plainText().mid(start, std::max(0, end - start));
  }
  int characterCount() const override { return static_cast<int>(box()->plainText().size()); }
  QRect characterRect(int offset) const override {
    const QRect rect = box()->characterRect(offset);
    // A null rectangle goes back as it is; translating it would give it a place on the screen.
    if (rect.isNull()) return rect;
    return rect.translated(box()->viewport()->mapToGlobal(QPoint(0, 0)));
  }
  int offsetAtPoint(const QPoint& point) const override {
    const QPoint local = box()->viewport()->mapFromGlobal(point);
    // A point outside the viewport has no character; asking positionAt only for points inside
    // keeps it from answering with some nearby position.
    if (!box()->viewport()->rect().contains(local)) return -1;
    return static_cast<int>(box()->positionAt(local));
  }
  void scrollToSubstring(int start, int) override { box()->setCursorPosition(start); }
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return QString();
  }

  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                       int* end) const override {
    const QString& all = box()->plainText();
    *start = *end = -1;
    // The offset may equal the text's size, the cursor's place after the last character. Beyond
    // that the result is empty, with −1 for both ends, which the before and after variants test
    // for.
    if (offset < 0 || offset > all.size()) return QString();
    if (type == QAccessible::NoBoundary) {
      *start = 0;
      *end = static_cast<int>(all.size());
      return all;
    }
    // At the end of the text the last character's unit is meant: in a text of 10, offset 10
    // becomes 9. Lines are left out, as the end may lie on an empty last line of its own.
    if (offset == all.size() && offset > 0 && type != QAccessible::LineBoundary) --offset;
    if (type == QAccessible::LineBoundary) {
      qsizetype lineStart = 0;
      const QString line = box()->lineTextAt(offset, &lineStart);
      *start = static_cast<int>(lineStart);
      *end = static_cast<int>(lineStart + line.size());
      return line;
    }
    // A window around the offset, within its paragraph where that is shorter.
    const qsizetype from = std::max<qsizetype>(0, offset - kAround);
    const qsizetype to = std::min<qsizetype>(all.size(), offset + kAround);
    // Copying a window bounds the cost in a long text. Offset 10000 gives 5904 to 14096 and a
    // local offset of 4096; a unit reaching past an edge is cut there.
    const QString window = all.mid(from, to - from);
    const qsizetype local = offset - from;
    qsizetype a = local;
    qsizetype b = local;
    if (type == QAccessible::ParagraphBoundary) {
      a = window.lastIndexOf(QLatin1Char('\n'), local - 1) + 1;
      if (local > 0 && window.at(local) == QLatin1Char('\n') && a == local) {
        a = window.lastIndexOf(QLatin1Char('\n'), local - 1) + 1;
      }
      b = window.indexOf(QLatin1Char('\n'), local);
      // The paragraph includes its line feed: offset 1 in "ab\ncd" finds it at 2, so b is 3. With
      // none in the window, it runs to the window's end.
      b = b < 0 ? window.size() : b + 1;
    } else {
      const auto finderType = type == QAccessible::CharBoundary   ? QTextBoundaryFinder::Grapheme
                              : type == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                                  : QTextBoundaryFinder::Sentence;
      QTextBoundaryFinder finder(finderType, window);
      finder.setPosition(local);
      // An offset inside a unit goes back to its start, one on a boundary stays. For words in "one
      // two", offset 5 goes back to 4 and the next boundary is 7, giving "two"; the blank at 3 is
      // a unit of its own.
      if (!finder.isAtBoundary()) finder.toPreviousBoundary();
      a = std::max<qsizetype>(0, finder.position());
      b = finder.toNextBoundary();
      // The finder returns −1 when no boundary follows, as in an empty text.
      if (b < 0) b = window.size();
    }
    *start = static_cast<int>(from + a);
    *end = static_cast<int>(from + b);
    return window.mid(a, b - a);
  }

  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                           int* end) const override {
    int a = 0, b = 0;
    textAtOffset(offset, type, &a, &b);
    // Covers both the first unit, which starts at 0, and an offset that textAtOffset refused with
    // −1.
    if (a <= 0) {
      *start = *end = -1;
      return QString();
    }
    // The character before this unit belongs to the previous one: by words in "one two", offset 5
    // has its unit at 4, so offset 3 is asked and gives the blank.
    return textAtOffset(a - 1, type, start, end);
  }

  QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                          int* end) const override {
    int a = 0, b = 0;
    textAtOffset(offset, type, &a, &b);
    if (b < 0 || b >= characterCount()) {
      *start = *end = -1;
      return QString();
    }
    // The end is exclusive, so it is already the first offset of what follows.
    return textAtOffset(b, type, start, end);
  }

  // QAccessibleEditableTextInterface
  void deleteText(int start, int end) override { box()->removeText(start, end); }
  void insertText(int offset, const QString& text) override {
    // The cursor goes first because insertText takes no position.
    box()->setCursorPosition(offset);
    box()->insertText(text);
  }
  void replaceText(int start, int end, const QString& text) override {
    // Selecting the range first relies on the box's insertText to put the new text in place of the
    // selection.
    box()->setSelection(start, end);
    box()->insertText(text);
  }

 private:
  MultiLineEditBox* box() const { return static_cast<MultiLineEditBox*>(widget()); }
};

QAccessibleInterface* multiLineInterface(const QString&, QObject* object) {
  // Qt asks the factory about objects of other classes too; null passes them on.
  auto* box = dynamic_cast<MultiLineEditBox*>(object);
  return box != nullptr ? new MultiLineInterface(box) : nullptr;
}

}  // namespace

void installMultiLineAccessibility() {
  // The static's initialiser runs once, so further calls do not register the factory again.
  static const bool installed = [] {
    QAccessible::installFactory(multiLineInterface);
    return true;
  }();
  (void)installed;
}

void notifyTextChanged(MultiLineEditBox* box, qsizetype position, const QString& removed,
                       const QString& inserted) {
  // With no client listening, or nothing changed, no event is built.
  if (!QAccessible::isActive() || (removed.isEmpty() && inserted.isEmpty())) return;
  const int at = static_cast<int>(position);
  if (removed.isEmpty()) {
    QAccessibleTextInsertEvent event(box, at, inserted);
    QAccessible::updateAccessibility(&event);
  } else if (inserted.isEmpty()) {
    QAccessibleTextRemoveEvent event(box, at, removed);
    QAccessible::updateAccessibility(&event);
  } else {
    // A replacement is told as one update, so that clients do not meet a state between removal and
    // insertion.
    QAccessibleTextUpdateEvent event(box, at, removed, inserted);
    QAccessible::updateAccessibility(&event);
  }
}

void notifyCursorMoved(MultiLineEditBox* box, qsizetype position) {
  if (!QAccessible::isActive()) return;
  QAccessibleTextCursorEvent event(box, static_cast<int>(position));
  QAccessible::updateAccessibility(&event);
}

void notifySelectionChanged(MultiLineEditBox* box, qsizetype start, qsizetype end) {
  if (!QAccessible::isActive()) return;
  QAccessibleTextSelectionEvent event(box, static_cast<int>(start), static_cast<int>(end));
  QAccessible::updateAccessibility(&event);
}

}  // namespace orvandel
