// SPDX-License-Identifier: MIT
#include "ui/qt/box_text.h"

#include <algorithm>

namespace orvandel {

namespace {

// Keeps the text of a box in step with a sorted list of its line feeds, and keeps the history of
// edits beside it. Each change of the text goes through replace or reset, which bring the list up
// to date, so that paragraph look-ups are binary searches in it. The history holds no reference to
// the text: the caller applies the edits that undo and redo return.
void appendFeeds(const QString& text, qsizetype offset, std::vector<qsizetype>& out) {
  out.reserve(out.size() + static_cast<std::size_t>(text.count(QLatin1Char('\n'))));
  const QChar* data = text.constData();
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (data[i] == QLatin1Char('\n')) out.push_back(offset + i);
  }
}

}  // namespace

qsizetype BoxText::paragraphStart(qsizetype position) const {
  // A line feed belongs to the paragraph it ends: in "ab\ncd" position 2 gives start 0, position 3
  // gives start 3.
  const auto it = std::lower_bound(feeds_.begin(), feeds_.end(), position);
  return it == feeds_.begin() ? 0 : *(it - 1) + 1;
}

qsizetype BoxText::paragraphEnd(qsizetype position) const {
  const auto it = std::lower_bound(feeds_.begin(), feeds_.end(), position);
  return it == feeds_.end() ? text_.size() : *it;
}

void BoxText::replace(qsizetype position, qsizetype removed, const QString& inserted) {
  // Into an empty box the text is shared with whoever holds it, not copied.
  if (text_.size() == removed) {
    text_ = inserted;
  } else {
    text_.replace(position, removed, inserted);
  }
  // Feeds inside the removed range go, later ones shift. In "a\nb\nc", putting "xy" over the feed
  // at 1 drops that entry and moves 3 to 4.
  const auto from = std::lower_bound(feeds_.begin(), feeds_.end(), position);
  const auto to = std::lower_bound(from, feeds_.end(), position + removed);
  const qsizetype shift = inserted.size() - removed;
  for (auto it = to; it != feeds_.end(); ++it) *it += shift;
  std::vector<qsizetype> added;
  appendFeeds(inserted, position, added);
  const auto at = feeds_.erase(from, to);
  feeds_.insert(at, added.begin(), added.end());
}

void BoxText::reset(const QString& text) {
  text_ = text;
  feeds_.clear();
  appendFeeds(text_, 0, feeds_);
}

void EditHistory::record(const TextEdit& edit, Kind kind) {
  undone_.clear();
  if (mergeable_ && kind == lastKind_ && kind != Kind::Other && !done_.empty()) {
    TextEdit& last = done_.back();
    if (kind == Kind::Typing && edit.removed.isEmpty() && last.removed.isEmpty() &&
        edit.position == last.position + last.inserted.size()) {
      // "b" typed at 6 after "a" at 5 makes one step, "ab" at 5.
      last.inserted += edit.inserted;
      return;
    }
    if (kind == Kind::Deleting && edit.inserted.isEmpty() && last.inserted.isEmpty()) {
      // Backspace removes leftwards, so the new piece goes in front and the step's position moves
      // down with it.
      if (edit.position + edit.removed.size() == last.position) {  // Backspace
        last.removed.prepend(edit.removed);
        last.position = edit.position;
        return;
      }
      if (edit.position == last.position) {  // Delete
        last.removed += edit.removed;
        return;
      }
    }
  }
  done_.push_back(edit);
  lastKind_ = kind;
  mergeable_ = true;
}

std::optional<TextEdit> EditHistory::undo() {
  // Typing after an undo must not grow a step recorded before it.
  mergeable_ = false;
  if (done_.empty()) return std::nullopt;
  undone_.push_back(std::move(done_.back()));
  done_.pop_back();
  return undone_.back();
}

std::optional<TextEdit> EditHistory::redo() {
  mergeable_ = false;
  if (undone_.empty()) return std::nullopt;
  done_.push_back(std::move(undone_.back()));
  undone_.pop_back();
  return done_.back();
}

void EditHistory::clear() {
  done_.clear();
  undone_.clear();
  mergeable_ = false;
}

}  // namespace orvandel
