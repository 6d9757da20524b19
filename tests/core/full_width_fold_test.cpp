// SPDX-License-Identifier: MIT
// The full-width fold is defined on code page 936 codes; this checks the
// UTF-8 form of it against the system's own code page 936 table over the
// whole Basic Multilingual Plane, so that no character is missed or wrong.
#include <gtest/gtest.h>
#include <iconv.h>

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

TEST(FullWidthFold, AgreesWithCodePage936OverTheBasicMultilingualPlane) {
  iconv_t cd = iconv_open("CP936", "UTF-8");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1)) << "iconv has no CP936";
  int folded = 0;
  for (char32_t cp = 0x80; cp <= 0xFFFF; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    const std::string in = utf8(cp);
    char outBuf[8];
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    char* outPtr = outBuf;
    std::size_t outLeft = sizeof outBuf;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const std::size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    const std::size_t produced = sizeof outBuf - outLeft;
    std::string expected = in;  // not in the code page, or one byte: copied
    if (rc != static_cast<std::size_t>(-1) && produced == 2) {
      expected = foldOfGbk(static_cast<unsigned char>(outBuf[0]),
                           static_cast<unsigned char>(outBuf[1]), in);
    }
    if (expected != in) ++folded;
    ASSERT_EQ(foldFullWidth(in), expected) << "U+" << std::hex << static_cast<unsigned>(cp);
  }
  iconv_close(cd);
  // The full-width row (94), the ideographic space, the tilde, two stars.
  EXPECT_EQ(folded, 98);
}

}  // namespace
}  // namespace orvandel
