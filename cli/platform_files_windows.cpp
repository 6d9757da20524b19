// SPDX-License-Identifier: MIT
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>

#include "cli/platform_files.h"

namespace orvandel::cli {

namespace {

std::wstring toUtf16(const std::string& text) {
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), length);
  return out;
}

}  // namespace

std::FILE* openInputFile(const std::string& path) { return _wfopen(toUtf16(path).c_str(), L"rb"); }

bool ReplacingFile::open(const std::string& path, std::string& error) {
  path_ = path;
  // A name beside the file that no other run holds: CREATE_NEW refuses one
  // that exists, and the next number is tried.
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    const std::string candidate =
        path + "." + std::to_string(GetCurrentProcessId()) + "." + std::to_string(attempt) + ".tmp";
    const HANDLE handle = CreateFileW(toUtf16(candidate).c_str(), GENERIC_WRITE, 0, nullptr,
                                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      if (GetLastError() == ERROR_FILE_EXISTS) continue;
      break;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY | _O_WRONLY);
    file_ = fd < 0 ? nullptr : _fdopen(fd, "wb");
    if (file_ == nullptr) {
      if (fd < 0) CloseHandle(handle);
      DeleteFileW(toUtf16(candidate).c_str());
      break;
    }
    temporary_ = candidate;
    sink_ = std::make_unique<FileSink>(file_);
    return true;
  }
  error = "无法写入 " + path;
  return false;
}

bool ReplacingFile::commit(std::string& error) {
  bool ok = sink_->flush();
  sink_.reset();
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  if (ok) {
    ok = MoveFileExW(toUtf16(temporary_).c_str(), toUtf16(path_).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  }
  if (!ok) {
    error = "无法写入 " + path_;
    discard();
    return false;
  }
  temporary_.clear();
  return true;
}

void ReplacingFile::discard() {
  sink_.reset();
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  if (!temporary_.empty()) DeleteFileW(toUtf16(temporary_).c_str());
  temporary_.clear();
}

}  // namespace orvandel::cli
