// SPDX-License-Identifier: MIT
#include "cli/encoded_sink.h"

#include <algorithm>

#include "cli/encoding/text_encoding.h"

namespace orvandel::cli {

bool EncodedSink::pass(std::string_view bytes) {
  if (form_ != Form::Gbk) return out_.write(bytes);
  converted_.clear();
  // The conversion stands left of && so that it still runs once whole_ is false; the other way
  // round, later text would be lost.
  whole_ = appendUtf8AsGbk(bytes, converted_) && whole_;
  return out_.write(converted_);
}

bool EncodedSink::decide(Form form) {
  if (form_ != Form::Undecided) return true;
  // Set before pass(), which chooses the encoding by form_.
  form_ = form;
  const bool ok = held_.empty() || pass(held_);
  held_.clear();
  held_.shrink_to_fit();
  return ok;
}

bool EncodedSink::write(std::string_view bytes) {
  if (form_ != Form::Undecided) return pass(bytes);
  // ASCII is the same bytes in both, and need not wait.
  if (held_.empty() && std::all_of(bytes.begin(), bytes.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    return out_.write(bytes);
  }
  // Once something is held, ASCII after it is held too, so that the bytes keep their order. A
  // failure to write them shows only in decide() or flush().
  held_ += bytes;
  return true;
}

bool EncodedSink::flush() {
  if (form_ == Form::Undecided && !decide(Form::Utf8)) return false;
  return out_.flush();
}

}  // namespace orvandel::cli
