// SPDX-License-Identifier: MIT
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <cstdio>
#include <string>

#include "cli/error_causes.h"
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

FileCause causeOfWindowsError(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH: return FileCause::NotFound;
    case ERROR_ACCESS_DENIED: return FileCause::NoPermission;
    case ERROR_WRITE_PROTECT: return FileCause::ReadOnlyFileSystem;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return FileCause::DiskFull;
    case ERROR_DIRECTORY: return FileCause::NotADirectory;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE: return FileCause::InUse;
    case ERROR_FILENAME_EXCED_RANGE: return FileCause::NameTooLong;
    case ERROR_CRC:
    case ERROR_GEN_FAILURE:
    case ERROR_NOT_READY: return FileCause::DeviceError;
    default: return FileCause::Other;
  }
}

std::string windowsCause(DWORD error) {
  return causeSuffix(causeOfWindowsError(error), static_cast<long>(error));
}

// True while another program holds the file open without letting it be
// replaced (Excel shares an open workbook for reading only).
bool heldByAnotherProgram(const std::wstring& path) {
  const HANDLE handle =
      CreateFileW(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle != INVALID_HANDLE_VALUE) {
    CloseHandle(handle);
    return false;
  }
  return GetLastError() == ERROR_SHARING_VIOLATION;
}

// "out.csv" → "out（新）.csv": the name the result is kept under when the
// target cannot be replaced; the second try "out（新2）.csv", and so on.
std::string keptName(const std::string& path, int attempt) {
  const std::size_t folder = path.find_last_of("/\\");
  const std::size_t dot = path.rfind('.');
  const bool hasExtension =
      dot != std::string::npos && (folder == std::string::npos || dot > folder);
  const std::string stem = hasExtension ? path.substr(0, dot) : path;
  const std::string extension = hasExtension ? path.substr(dot) : std::string();
  const std::string mark = attempt == 0 ? "（新）" : "（新" + std::to_string(attempt + 1) + "）";
  return stem + mark + extension;
}

// The temporary file as the console's control handler sees it: Ctrl-C,
// Ctrl-Break or a closed console window run the handler on a thread of its
// own, which removes the file and ends the program.
SRWLOCK gTemporaryLock = SRWLOCK_INIT;
wchar_t gTemporary[32768];
bool gHaveTemporary = false;

BOOL WINAPI removeTemporaryOnControl(DWORD) {
  AcquireSRWLockExclusive(&gTemporaryLock);
  // The file is open with FILE_SHARE_DELETE: it goes when the program ends.
  if (gHaveTemporary) DeleteFileW(gTemporary);
  // Ended here with the interrupt's status, as the default handler of
  // Windows ends a program: under Wine that handler ended it with status 0,
  // an interrupted batch looking like a finished one. The lock stays held,
  // so that the main thread cannot commit the file in between.
  TerminateProcess(GetCurrentProcess(), STATUS_CONTROL_C_EXIT);
  return TRUE;
}

void watchTemporary(const std::wstring& path) {
  if (path.size() >= std::size(gTemporary)) return;
  AcquireSRWLockExclusive(&gTemporaryLock);
  std::copy(path.begin(), path.end(), gTemporary);
  gTemporary[path.size()] = L'\0';
  gHaveTemporary = true;
  ReleaseSRWLockExclusive(&gTemporaryLock);
  SetConsoleCtrlHandler(removeTemporaryOnControl, TRUE);
}

void unwatchTemporary() {
  AcquireSRWLockExclusive(&gTemporaryLock);
  gHaveTemporary = false;
  ReleaseSRWLockExclusive(&gTemporaryLock);
  SetConsoleCtrlHandler(removeTemporaryOnControl, FALSE);
}

}  // namespace

std::FILE* openInputFile(const std::string& path, std::string& error) {
  const std::wstring wide = toUtf16(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    error = "无法打开文件 " + path + causeSuffix(FileCause::IsDirectory);
    return nullptr;
  }
  const HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    error = "无法打开文件 " + path + windowsCause(GetLastError());
    return nullptr;
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY | _O_RDONLY);
  std::FILE* file = fd < 0 ? nullptr : _fdopen(fd, "rb");
  if (file == nullptr) {
    if (fd < 0) {
      CloseHandle(handle);
    } else {
      _close(fd);
    }
    error = "无法打开文件 " + path;
  }
  return file;
}

bool isRegularFile(std::FILE* file) {
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  return handle != INVALID_HANDLE_VALUE && GetFileType(handle) == FILE_TYPE_DISK;
}

bool isDiscardingPath(const std::string& path) {
  return _stricmp(path.c_str(), "NUL") == 0 || _stricmp(path.c_str(), "\\\\.\\NUL") == 0;
}

bool ReplacingFile::open(const std::string& path, std::string& error) {
  path_ = target_ = path;
  const std::string failed = "无法写入 " + path;
  const std::wstring wide = toUtf16(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      error = failed + causeSuffix(FileCause::IsDirectory);
      return false;
    }
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
      error = failed + causeSuffix(FileCause::ReadOnly);
      return false;
    }
    // A device or a pipe by a file's name: nothing to replace.
    const HANDLE existing =
        CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (existing != INVALID_HANDLE_VALUE) {
      const DWORD type = GetFileType(existing);
      CloseHandle(existing);
      if (type != FILE_TYPE_DISK) {
        error = failed + causeSuffix(FileCause::NotRegularFile);
        return false;
      }
    }
  }
  // A name beside the file that no other run holds: CREATE_NEW refuses one
  // that exists, and the next number is tried.
  DWORD lastError = 0;
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    const std::string candidate =
        path + "." + std::to_string(GetCurrentProcessId()) + "." + std::to_string(attempt) + ".tmp";
    const HANDLE handle = CreateFileW(toUtf16(candidate).c_str(), GENERIC_WRITE, FILE_SHARE_DELETE,
                                      nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      lastError = GetLastError();
      if (lastError == ERROR_FILE_EXISTS) continue;
      break;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY | _O_WRONLY);
    file_ = fd < 0 ? nullptr : _fdopen(fd, "wb");
    if (file_ == nullptr) {
      if (fd < 0) CloseHandle(handle);
      DeleteFileW(toUtf16(candidate).c_str());
      lastError = 0;
      break;
    }
    temporary_ = candidate;
    watchTemporary(toUtf16(candidate));
    sink_ = std::make_unique<FileSink>(file_);
    return true;
  }
  error = failed + (lastError != 0 ? windowsCause(lastError) : std::string());
  return false;
}

bool ReplacingFile::commit(std::string& error) {
  bool ok = sink_->flush();
  int number = sink_->errorNumber();
  sink_.reset();
  errno = 0;
  if (std::fclose(file_) != 0) {
    ok = false;
    if (number == 0) number = errno;
  }
  file_ = nullptr;
  if (!ok) {
    error = "无法写入 " + path_ + causeSuffix(causeOfErrno(number), number);
    discard();
    return false;
  }
  const std::wstring temporary = toUtf16(temporary_);
  const std::wstring target = toUtf16(target_);
  DWORD lastError = 0;
  // A program that has just closed the file, or a virus scanner reading
  // it, lets go within moments: a short retry before giving up.
  for (int attempt = 0; attempt < 10; ++attempt) {
    AcquireSRWLockExclusive(&gTemporaryLock);
    const bool moved = MoveFileExW(temporary.c_str(), target.c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (moved) gHaveTemporary = false;
    ReleaseSRWLockExclusive(&gTemporaryLock);
    if (moved) {
      temporary_.clear();
      unwatchTemporary();
      return true;
    }
    lastError = GetLastError();
    if (!heldByAnotherProgram(target)) break;
    Sleep(100);
  }
  if (heldByAnotherProgram(target)) {
    // The result is kept beside the file, under a name the message gives.
    for (int attempt = 0; attempt < 10; ++attempt) {
      const std::string kept = keptName(path_, attempt);
      AcquireSRWLockExclusive(&gTemporaryLock);
      const bool wasKept = MoveFileExW(temporary.c_str(), toUtf16(kept).c_str(),
                                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
      if (wasKept) gHaveTemporary = false;
      ReleaseSRWLockExclusive(&gTemporaryLock);
      if (wasKept) {
        temporary_.clear();
        unwatchTemporary();
        error = "无法替换 " + path_ + causeSuffix(FileCause::InUse) + "；结果已保存为 " + kept;
        return false;
      }
    }
    error = "无法写入 " + path_ + causeSuffix(FileCause::InUse);
  } else {
    error = "无法写入 " + path_ + windowsCause(lastError);
  }
  discard();
  return false;
}

void ReplacingFile::discard() {
  sink_.reset();
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  if (!temporary_.empty()) {
    DeleteFileW(toUtf16(temporary_).c_str());
    unwatchTemporary();
  }
  temporary_.clear();
}

}  // namespace orvandel::cli
