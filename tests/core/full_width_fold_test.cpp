// SPDX-License-Identifier: MIT
// The full-width fold is defined on code page 936 codes; this checks the
// UTF-8 form of it against the system's own code page 936 table over the
// whole Basic Multilingual Plane, so that no character is missed or wrong.
// The table is iconv's on Linux and the system's own on Windows; emscripten's
// iconv has none.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <optional>
#include <string>

#include "core/parse_number.h"

namespace orvandel {
namespace {

std::string utf8(char32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

// What the fold gives a character with the given two GBK bytes.
std::string foldOfGbk(unsigned char b1, unsigned char b2, const std::string& unchanged) {
  if (b1 == 0xA3 && b2 >= 0xA1 && b2 <= 0xFE) return std::string(1, static_cast<char>(b2 & 0x7F));
  if (b1 == 0xA1 && b2 == 0xA1) return " ";
  if (b1 == 0xA1 && b2 == 0xAB) return "~";
  if (b1 == 0xA1 && (b2 == 0xEE || b2 == 0xEF)) return "*";
  return unchanged;
}

// The code page 936 bytes of one character of the Basic Multilingual
// Plane, or nothing when the code page lacks it.
class CodePage936 {
 public:
#ifdef _WIN32
  bool available() const { return IsValidCodePage(936) != 0; }
  std::optional<std::string> encode(char32_t cp, const std::string&) const {
    const wchar_t wide = static_cast<wchar_t>(cp);
    char out[8];
    BOOL usedDefault = FALSE;
    const int n = WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, &wide, 1, out, sizeof out, nullptr,
                                      &usedDefault);
    if (n <= 0 || usedDefault) return std::nullopt;
    return std::string(out, static_cast<std::size_t>(n));
  }
#else
  CodePage936() : cd_(iconv_open("CP936", "UTF-8")) {}
  ~CodePage936() {
    if (available()) iconv_close(cd_);
  }
  bool available() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  std::optional<std::string> encode(char32_t, const std::string& in) const {
    char out[8];
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    char* outPtr = out;
    std::size_t outLeft = sizeof out;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
      return std::nullopt;
    }
    return std::string(out, sizeof out - outLeft);
  }

 private:
  iconv_t cd_;
#endif
};

TEST(FullWidthFold, AgreesWithCodePage936OverTheBasicMultilingualPlane) {
  const CodePage936 table;
#ifdef __EMSCRIPTEN__
  // The same fold, compiled from the same source, is checked on Linux and
  // Windows; the WebAssembly C library carries no Chinese code page.
  if (!table.available()) GTEST_SKIP() << "no code page 936 table in emscripten's iconv";
#endif
  ASSERT_TRUE(table.available()) << "no code page 936 table";
  int folded = 0;
  for (char32_t cp = 0x80; cp <= 0xFFFF; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    const std::string in = utf8(cp);
    const std::optional<std::string> gbk = table.encode(cp, in);
    std::string expected = in;  // not in the code page, or one byte: copied
    if (gbk && gbk->size() == 2) {
      expected = foldOfGbk(static_cast<unsigned char>((*gbk)[0]),
                           static_cast<unsigned char>((*gbk)[1]), in);
    }
    if (expected != in) ++folded;
    ASSERT_EQ(foldFullWidth(in), expected) << "U+" << std::hex << static_cast<unsigned>(cp);
  }
  // The full-width row (94), the ideographic space, the tilde, two stars.
  EXPECT_EQ(folded, 98);
}

}  // namespace
}  // namespace orvandel
