// SPDX-License-Identifier: MIT
// Why a file could not be read or written, in Chinese: the causes the
// program can meet, each with its text, from either system's error codes.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace orvandel::cli {

enum class FileCause {
  NotFound,
  NoPermission,
  ReadOnly,
  ReadOnlyFileSystem,
  DiskFull,
  IsDirectory,
  NotADirectory,
  InUse,
  NotRegularFile,
  NameTooLong,
  TooManyLinks,
  DeviceError,
  PipeClosed,
  Other,
};

struct FileCauseText {
  FileCause cause;
  std::string_view text;
};

// Every cause with its text, in the order of the enumeration.
std::span<const FileCauseText> allFileCauses();
std::string_view causeText(FileCause cause);

// The cause of a C library error number (errno); Other for one the table
// does not know.
FileCause causeOfErrno(int number);

// "：" and the cause's text; for Other the code itself, so that nothing is
// lost.
std::string causeSuffix(FileCause cause, long code = 0);

// "无法写入标准输出", with the cause when the error number is known.
std::string standardOutputFailure(int errorNumber);

}  // namespace orvandel::cli
