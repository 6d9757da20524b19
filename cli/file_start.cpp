// SPDX-License-Identifier: MIT
#include "cli/file_start.h"

#include <algorithm>

namespace orvandel::cli {

namespace {

// Tells from the first bytes of an input what kind of file it is, and words the refusal for a kind
// that is not accepted. classifyFileStart tests signatures in a fixed order and the first match
// wins, so a mark that begins like another has to be tried in the right place. Guesses from where
// NUL bytes lie come after the signatures, and Text is what remains. refusalText turns the result
// into a message, where an empty one means the file may be read.
bool startsWith(std::string_view head, std::string_view mark) { return head.starts_with(mark); }

// UTF-16 without a mark: ASCII text has a NUL beside each character.
bool looksLikeUtf16(std::string_view head) {
  const std::size_t pairs = std::min<std::size_t>(head.size() / 2, 32);
  // Without this an empty or one-byte head would count as UTF-16: enough would be 0, and 0 >= 0
  // holds.
  if (pairs < 1) return false;
  int low = 0, high = 0;
  for (std::size_t k = 0; k < pairs; ++k) {
    const char a = head[2 * k], b = head[2 * k + 1];
    if (a != '\0' && b == '\0') ++low;
    if (a == '\0' && b != '\0') ++high;
  }
  // Half of the pairs, rounded up: 32 pairs need 16, 5 need 3. Characters with no NUL byte, such
  // as Chinese ones, count for neither order, so text that mixes them with ASCII can still pass.
  const auto enough = static_cast<int>((pairs + 1) / 2);
  return low >= enough || high >= enough;
}

}  // namespace

FileStart classifyFileStart(std::string_view head) {
  using namespace std::string_view_literals;
  if (startsWith(head, "\xEF\xBB\xBF")) return FileStart::Utf8WithBom;
  // UTF-32's marks first: the little-endian one begins like UTF-16's.
  if (startsWith(head, "\xFF\xFE\0\0"sv) || startsWith(head, "\0\0\xFE\xFF"sv)) {
    // The sv suffix keeps the NULs in these marks. As plain C strings the first would shrink to
    // UTF-16's mark and the second to nothing, which every head starts with.
    return FileStart::Utf32;
  }
  if (startsWith(head, "\xFF\xFE") || startsWith(head, "\xFE\xFF")) return FileStart::Utf16;
  if (startsWith(head, "\x84\x31\x95\x33")) return FileStart::Gb18030WithBom;
  if (startsWith(head, "PK\x03\x04")) {
    // An Office Open XML workbook names its parts near the start.
    const bool workbook = head.find("[Content_Types].xml") != std::string_view::npos ||
                          head.find("xl/") != std::string_view::npos;
    // Only names inside head are found, so a workbook that names its parts later is reported as
    // Zip; both are refused.
    return workbook ? FileStart::ExcelWorkbook : FileStart::Zip;
  }
  if (startsWith(head, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) return FileStart::ExcelWorkbook;
  if (startsWith(head, "%PDF-")) return FileStart::Pdf;
  if (startsWith(head, "\x89PNG\r\n\x1A\n") || startsWith(head, "\xFF\xD8\xFF") ||
      startsWith(head, "GIF87a") || startsWith(head, "GIF89a") || startsWith(head, "II*\0"sv) ||
      startsWith(head, "MM\0*"sv) ||
      (startsWith(head, "RIFF") && head.size() >= 12 && head.substr(8, 4) == "WEBP") ||
      (startsWith(head, "BM") && head.size() >= 26 && head.find('\0') < 26)) {
    // "BM" and "RIFF" can also begin ordinary text, so they need further evidence: a NUL in the
    // first 26 bytes, or WEBP at offset 8.
    return FileStart::Picture;
  }
  // "MZ" alone could be the start of a column name; the NUL tells a program from text.
  const bool nulNearStart = head.substr(0, 64).find('\0') != std::string_view::npos;
  if ((startsWith(head, "MZ") && nulNearStart) || startsWith(head,
                                                             "\x7F"
                                                             "ELF")) {
    return FileStart::Executable;
  }
  // Has to come before the Binary test, which would claim any unmarked UTF-16 with a NUL in it.
  if (looksLikeUtf16(head)) return FileStart::Utf16;
  if (head.find('\0') != std::string_view::npos) return FileStart::Binary;
  return FileStart::Text;
}

std::string_view refusalText(FileStart start) {
  switch (start) {
    case FileStart::Text:
    case FileStart::Utf8WithBom: return {};
    case FileStart::Utf16: return "文件是 UTF-16 编码，无法读取：请另存为 UTF-8 或 GBK 编码的 CSV";
    case FileStart::Utf32: return "文件是 UTF-32 编码，无法读取：请另存为 UTF-8 或 GBK 编码的 CSV";
    case FileStart::Gb18030WithBom:
      return "文件是带 BOM 的 GB18030 编码，无法读取：请另存为 UTF-8 或 GBK 编码的 CSV";
    case FileStart::ExcelWorkbook: return "这是 Excel 工作簿，请在 Excel 中另存为 CSV（逗号分隔）";
    case FileStart::Zip: return "这是压缩文件（ZIP），不是 CSV 文件";
    case FileStart::Pdf: return "这是 PDF 文件，不是 CSV 文件";
    case FileStart::Picture: return "这是图片文件，不是 CSV 文件";
    case FileStart::Executable: return "这是可执行程序，不是 CSV 文件";
    case FileStart::Binary: return "文件含有 NUL 字节，不是文本文件：请另存为 CSV";
  }
  // A kind without a case above would end here and so be accepted.
  return {};
}

}  // namespace orvandel::cli
