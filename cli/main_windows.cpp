// SPDX-License-Identifier: MIT
// The command-line program on Windows: the arguments arrive as UTF-16
// (wmain) and become UTF-8; a console gets its text through WriteConsoleW,
// a redirected output the UTF-8 bytes themselves.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "core/environment/floating_point_environment.h"

namespace {

using orvandel::cli::ByteSink;

std::string toUtf8(const wchar_t* text) {
  const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (length <= 1) return {};
  std::string out(static_cast<std::size_t>(length - 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), length, nullptr, nullptr);
  return out;
}

// A console handle takes UTF-16; anything else (a file, a pipe) the bytes.
class ConsoleSink final : public ByteSink {
 public:
  explicit ConsoleSink(DWORD which) : handle_(GetStdHandle(which)) {
    DWORD mode = 0;
    console_ = GetConsoleMode(handle_, &mode) != 0;
  }
  ~ConsoleSink() override { flush(); }
  bool write(std::string_view bytes) override {
    if (!ok_) return false;
    buffer_ += bytes;
    return buffer_.size() < (1u << 16) || flush();
  }
  bool flush() override {
    const std::size_t end = console_ ? wholeCharactersEnd() : buffer_.size();
    if (ok_ && end > 0) {
      ok_ = console_ ? writeConsole(std::string_view(buffer_.data(), end))
                     : writeBytes(std::string_view(buffer_.data(), end));
      buffer_.erase(0, end);
    }
    // After a failed write nothing more is kept, as with a file.
    if (!ok_) buffer_.clear();
    return ok_;
  }

 private:
  // Where the last whole UTF-8 character ends: a console takes characters,
  // so a sequence cut off by the buffer waits for the next write.
  std::size_t wholeCharactersEnd() const {
    const std::size_t end = buffer_.size();
    std::size_t lead = end;
    while (lead > 0 && end - lead < 4 && (buffer_[lead - 1] & 0xC0) == 0x80) --lead;
    if (lead > 0 && static_cast<unsigned char>(buffer_[lead - 1]) >= 0xC0) {
      const auto b = static_cast<unsigned char>(buffer_[lead - 1]);
      const std::size_t need = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
      if (end - (lead - 1) < need) return lead - 1;
    }
    return end;
  }
  bool writeConsole(std::string_view text) {
    const int wide =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring utf16(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf16.data(), wide);
    DWORD written = 0;
    return WriteConsoleW(handle_, utf16.data(), static_cast<DWORD>(utf16.size()), &written,
                         nullptr) != 0;
  }
  bool writeBytes(std::string_view bytes) {
    DWORD written = 0;
    return WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) !=
               0 &&
           written == bytes.size();
  }

  HANDLE handle_;
  bool console_ = false;
  bool ok_ = true;
  std::string buffer_;
};

// An allocation that fails ends the program with a message and the status
// of a failed run, never an abort. The message is UTF-8, as a redirected
// standard error takes it.
void outOfMemory() {
  const std::string_view text = orvandel::cli::kOutOfMemoryMessage;
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written,
            nullptr);
  ExitProcess(orvandel::cli::kFailed);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::set_new_handler(outOfMemory);
  orvandel::prepareFloatingPointEnvironment();
  std::vector<std::string> args;
  for (int k = 1; k < argc; ++k) args.push_back(toUtf8(argv[k]));
  _setmode(_fileno(stdin), _O_BINARY);
  ConsoleSink out(STD_OUTPUT_HANDLE);
  ConsoleSink err(STD_ERROR_HANDLE);
  orvandel::cli::FileSource in(stdin);
  orvandel::cli::Console console{out, err, in};
  return orvandel::cli::runCommandLine(args, console);
}
