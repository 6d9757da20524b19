// SPDX-License-Identifier: MIT
// The output in the input's encoding: the program's UTF-8 passed on as it
// is, or written as GBK; while the input's encoding is not yet known,
// whatever holds other than ASCII is held back until it is.
#pragma once

#include <string>

#include "cli/byte_streams.h"

namespace orvandel::cli {

class EncodedSink final : public ByteSink {
 public:
  enum class Form { Undecided, Utf8, Gbk };

  explicit EncodedSink(ByteSink& out, Form form = Form::Undecided) : out_(out), form_(form) {}
  // Once, when the encoding is known; what was held is written.
  bool decide(Form form);
  Form form() const { return form_; }
  bool write(std::string_view bytes) override;
  // Writes what is held as UTF-8 when nothing has decided.
  bool flush() override;
  int errorNumber() const override { return out_.errorNumber(); }
  // True when each text written in GBK had a GBK form.
  bool wholeInGbk() const { return whole_; }

 private:
  bool pass(std::string_view bytes);

  ByteSink& out_;
  Form form_;
  std::string held_, converted_;
  bool whole_ = true;
};

}  // namespace orvandel::cli
