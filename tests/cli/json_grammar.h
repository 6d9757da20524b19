// SPDX-License-Identifier: MIT
// A strict reader of the JSON grammar (RFC 8259), for tests: whether a text
// is one JSON value and nothing else.
#pragma once

#include <string_view>

#include "cli/case_report.h"

namespace orvandel::cli::testing {

// Reads a text by recursive descent with one shared position, pos_, that only moves forward.
// value() picks the rule from the next character and calls itself for members and elements;
// isDocument then requires that nothing but blanks is left. A rule that fails may leave pos_
// midway, so false is passed straight up and ends the reading.
class JsonGrammar {
 public:
  static bool isDocument(std::string_view text) {
    JsonGrammar g(text);
    g.blanks();
    if (!g.value()) return false;
    g.blanks();
    return g.pos_ == text.size();
  }

 private:
  explicit JsonGrammar(std::string_view text) : text_(text) {}

  bool at(char c) const { return pos_ < text_.size() && text_[pos_] == c; }
  bool take(char c) {
    if (!at(c)) return false;
    ++pos_;
    return true;
  }
  void blanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\n' ||
                                   text_[pos_] == '\r' || text_[pos_] == '\t')) {
      ++pos_;
    }
  }
  bool word(std::string_view w) {
    // pos_ moves only on a full match, so the next word or a number can be tried from the same
    // place.
    if (text_.substr(pos_, w.size()) != w) return false;
    pos_ += w.size();
    return true;
  }
  bool string() {
    if (!take('"')) return false;
    while (pos_ < text_.size()) {
      // Unsigned, so that the bytes of UTF-8 characters do not compare as below 0x20 and get
      // refused as control characters.
      const auto c = static_cast<unsigned char>(text_[pos_++]);
      if (c == '"') return true;
      if (c < 0x20) return false;
      if (c == '\\') {
        if (pos_ >= text_.size()) return false;
        const char e = text_[pos_++];
        if (e == 'u') {
          for (int k = 0; k < 4; ++k, ++pos_) {
            if (pos_ >= text_.size() || !std::isxdigit(static_cast<unsigned char>(text_[pos_]))) {
              return false;
            }
          }
        } else if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos) {
          return false;
        }
      }
    }
    return false;
  }
  bool number() {
    const std::size_t from = pos_;
    while (pos_ < text_.size() &&
           std::string_view("+-.0123456789eE").find(text_[pos_]) != std::string_view::npos) {
      ++pos_;
    }
    // The loop only gathers characters a number may contain, so "1-2" is taken whole and
    // isJsonNumber decides.
    return pos_ > from && isJsonNumber(text_.substr(from, pos_ - from));
  }
  bool value() {
    blanks();
    if (at('{')) {
      ++pos_;
      blanks();
      if (take('}')) return true;
      do {
        blanks();
        if (!string()) return false;
        blanks();
        if (!take(':') || !value()) return false;
        blanks();
      } while (take(','));
      return take('}');
    }
    if (at('[')) {
      ++pos_;
      blanks();
      if (take(']')) return true;
      // After a comma another value is required: in "[1,]" the second value() meets "]", gathers
      // no digits and fails.
      do {
        if (!value()) return false;
        blanks();
      } while (take(','));
      return take(']');
    }
    if (at('"')) return string();
    if (word("true") || word("false") || word("null")) return true;
    return number();
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace orvandel::cli::testing
