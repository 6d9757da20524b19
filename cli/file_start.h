// SPDX-License-Identifier: MIT
// What the first bytes of an input say it is: a CSV file in UTF-8 (with or
// without its mark) or GBK, or a file of another kind, refused by name.
#pragma once

#include <string_view>

namespace orvandel::cli {

enum class FileStart {
  Text,  // no mark: UTF-8, GBK or ASCII, decided by the bytes further on
  Utf8WithBom,
  Utf16,
  Utf32,
  Gb18030WithBom,
  ExcelWorkbook,
  Zip,
  Pdf,
  Picture,
  Executable,
  Binary,  // NUL bytes where text has none
};

// From the first bytes of a file (at least a few hundred, unless the file
// is shorter).
FileStart classifyFileStart(std::string_view head);

// Why a file of this kind is refused; empty for Text and Utf8WithBom.
std::string_view refusalText(FileStart start);

}  // namespace orvandel::cli
