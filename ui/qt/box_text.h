// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace orvandel {

// The text of a multi-line box: one string with a line feed between
// paragraphs, and where each line feed lies, so that the paragraph around
// any position is found at once however long the text.
class BoxText {
 public:
  const QString& text() const { return text_; }
  qsizetype size() const { return text_.size(); }

  // Where the paragraph holding `position` starts, and where it ends: at
  // its line feed, or at the end of the text.
  qsizetype paragraphStart(qsizetype position) const;
  qsizetype paragraphEnd(qsizetype position) const;
  qsizetype paragraphCount() const { return static_cast<qsizetype>(feeds_.size()) + 1; }

  void replace(qsizetype position, qsizetype removed, const QString& inserted);
  void reset(const QString& text);

 private:
  QString text_;
  std::vector<qsizetype> feeds_;  // in order
};

// One change of the text: `removed` at `position` replaced by `inserted`.
struct TextEdit {
  qsizetype position = 0;
  QString removed;
  QString inserted;
};

// The changes that Undo takes back and Redo makes again. Characters typed
// one after another, and deletions one after another, are one change.
class EditHistory {
 public:
  enum class Kind { Typing, Deleting, Other };

  void record(const TextEdit& edit, Kind kind);
  // The change to take back (its inverse is the caller's to apply).
  std::optional<TextEdit> undo();
  std::optional<TextEdit> redo();
  bool canUndo() const { return !done_.empty(); }
  bool canRedo() const { return !undone_.empty(); }
  // The next change starts a step of its own (the caret has moved).
  void stopMerging() { mergeable_ = false; }
  void clear();

 private:
  std::vector<TextEdit> done_;
  std::vector<TextEdit> undone_;
  Kind lastKind_ = Kind::Other;
  bool mergeable_ = false;
};

}  // namespace orvandel
