// SPDX-License-Identifier: MIT
#include "ui/qt/long_line_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>

#include "ui/qt/single_line_edit_box.h"

namespace orvandel {

namespace {

// Answers assistive tools for a line edit that draws itself, reading text, cursor and selection
// from the widget at each question, so nothing is kept here that could go stale. The factory,
// registered once, makes this interface only while the box reports that it draws itself; otherwise
// it returns null, which leaves the box to Qt's other factories. Since Qt keeps the interface it
// was given, renewAccessibleInterface has to follow each switch of that state.
class LongLineInterface final : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit LongLineInterface(QLineEdit* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast must come before the pointer turns into void*: this base lies at another address
    // than the object's start.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text type) const override {
    if (type == QAccessible::Value) return box()->text();
    return QAccessibleWidget::text(type);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !box()->isReadOnly();
    state.readOnly = box()->isReadOnly();
    state.selectableText = true;
    return state;
  }

  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    if (index != 0 || !box()->hasSelectedText()) return;
    *start = box()->selectionStart();
    *end = box()->selectionEnd();
  }
  int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    if (index == 0) box()->deselect();
  }
  void setSelection(int index, int start, int end) override {
    // QLineEdit wants a length, not an end: 3 to 8 becomes setSelection(3, 5).
    if (index == 0) box()->setSelection(start, end - start);
  }
  int cursorPosition() const override { return box()->cursorPosition(); }
  void setCursorPosition(int position) override { box()->setCursorPosition(position); }
  QString text(int start, int end) const override { return box()->text().mid(start, end - start); }
  int characterCount() const override { return static_cast<int>(box()->text().size()); }
  QRect characterRect(int) const override { return QRect(); }
  // −1 tells the client that no character was found at the point.
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int start, int) override { box()->setCursorPosition(start); }
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return QString();
  }

 private:
  QLineEdit* box() const { return static_cast<QLineEdit*>(widget()); }
};

QAccessibleInterface* longLineInterface(const QString&, QObject* object) {
  auto* box = dynamic_cast<SingleLineEditBox*>(object);
  if (box == nullptr || !box->drawsItself()) return nullptr;
  // Qt's cache owns the interface from here on and deletes it.
  return new LongLineInterface(box);
}

}  // namespace

void installLongLineAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(longLineInterface);
    return true;
  }();
  (void)installed;
}

void renewAccessibleInterface(QLineEdit* box) {
  // Qt keeps one interface per object, made at the first question: let go
  // of it, so that the factory is asked afresh.
  if (QAccessibleInterface* current = QAccessible::queryAccessibleInterface(box)) {
    // The query makes an interface where none existed, so `current` may be brand new; it is
    // dangling after this call.
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(current));
  }
}

}  // namespace orvandel
