// SPDX-License-Identifier: MIT
// Which Qt platform plugin the program asks for.
#pragma once

#include <optional>
#include <string_view>

namespace orvandel {

enum class OperatingSystem { Linux, OtherX11, Windows, MacOS, Other };

// The system this program was built for.
constexpr OperatingSystem currentOperatingSystem() {
#if defined(__linux__)
  return OperatingSystem::Linux;
#elif defined(_WIN32)
  return OperatingSystem::Windows;
#elif defined(__APPLE__)
  return OperatingSystem::MacOS;
#elif defined(__FreeBSD__) || defined(__OpenBSD__) || defined(__NetBSD__) || \
    defined(__DragonFly__) || defined(__sun)
  return OperatingSystem::OtherX11;
#else
  return OperatingSystem::Other;
#endif
}

// The platform to set, or nothing to leave Qt's choice. Centring and the
// exact outer size need a window system that lets a program place its
// windows: on X11 systems that is xcb, also in a Wayland session, through
// XWayland. A platform set explicitly (QT_QPA_PLATFORM, whatever its value)
// is Qt's to honour; `platformVariable` is that variable, if set.
std::optional<std::string_view> chosenPlatform(OperatingSystem system,
                                               std::optional<std::string_view> platformVariable);

}  // namespace orvandel
