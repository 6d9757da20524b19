// SPDX-License-Identifier: MIT
// std::bit_cast where the standard library has it; elsewhere a copy of the
// object representation, which is what bit_cast is defined to give.
#pragma once

#include <version>

#include <bit>
#include <cstring>
#include <type_traits>

namespace orvandel {

namespace fallback {

template <typename To, typename From>
To bitCast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From));
  static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

}  // namespace fallback

template <typename To, typename From>
To bitCast(const From& from) noexcept {
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<To>(from);
#else
  return fallback::bitCast<To>(from);
#endif
}

}  // namespace orvandel
