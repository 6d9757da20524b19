// SPDX-License-Identifier: MIT
#include "ui/win32/running_hand_face.h"

#include <windows.h>

#include <cstddef>

namespace orvandel::embedded {
extern const unsigned char zhi_mang_xing_readme_ttf[];
extern const std::size_t zhi_mang_xing_readme_ttf_size;
}  // namespace orvandel::embedded

namespace orvandel::win32 {

namespace {

// The family name in the face's own name table.
constexpr wchar_t kFamily[] = L"Zhi Mang Xing";

bool registerCarriedFace() {
  // GDI copies the bytes; the face stays private to the process until it
  // ends, so the handle is never removed.
  DWORD faces = 0;
  HANDLE handle = AddFontMemResourceEx(
      const_cast<unsigned char*>(embedded::zhi_mang_xing_readme_ttf),
      static_cast<DWORD>(embedded::zhi_mang_xing_readme_ttf_size), nullptr, &faces);
  return handle != nullptr && faces > 0;
}

}  // namespace

const wchar_t* carriedRunningHandFamily() {
  // Registered once, when the first box asks for the face.
  static const bool registered = registerCarriedFace();
  return registered ? kFamily : nullptr;
}

}  // namespace orvandel::win32
