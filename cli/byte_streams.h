// SPDX-License-Identifier: MIT
// Where the command line reads and writes bytes: the console, files, or a
// test's strings.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace orvandel::cli {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // False once a write has failed; later writes are dropped.
  virtual bool write(std::string_view bytes) = 0;
  virtual bool flush() { return true; }
  // The C library's error number of the write that failed, when known.
  virtual int errorNumber() const { return 0; }
};

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to `size` bytes; 0 at the end or after a read error (see failed).
  virtual std::size_t read(char* buffer, std::size_t size) = 0;
  virtual bool failed() const { return false; }
};

// A C stream, buffered by this class so that a row costs no system call.
class FileSink final : public ByteSink {
 public:
  explicit FileSink(std::FILE* file) : file_(file) {}
  ~FileSink() override { flush(); }
  bool write(std::string_view bytes) override;
  bool flush() override;
  // The C library's error number of the write that failed, or 0.
  int errorNumber() const override { return errorNumber_; }

 private:
  std::FILE* file_;
  std::string buffer_;
  bool ok_ = true;
  int errorNumber_ = 0;
};

class FileSource final : public ByteSource {
 public:
  explicit FileSource(std::FILE* file) : file_(file) {}
  std::size_t read(char* buffer, std::size_t size) override;
  bool failed() const override { return std::ferror(file_) != 0; }

 private:
  std::FILE* file_;
};

// Takes everything and keeps nothing.
class DiscardingSink final : public ByteSink {
 public:
  bool write(std::string_view) override { return true; }
};

class StringSink final : public ByteSink {
 public:
  bool write(std::string_view bytes) override {
    text += bytes;
    return true;
  }
  std::string text;
};

class StringSource final : public ByteSource {
 public:
  explicit StringSource(std::string text) : text_(std::move(text)) {}
  std::size_t read(char* buffer, std::size_t size) override;

 private:
  std::string text_;
  std::size_t pos_ = 0;
};

// What a run of the command line talks to.
struct Console {
  ByteSink& out;
  ByteSink& err;
  ByteSource& in;
};

}  // namespace orvandel::cli
