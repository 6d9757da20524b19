// SPDX-License-Identifier: MIT
#include "app/platform_choice.h"

namespace orvandel {

// Answers "xcb" for the two X11 systems when no platform is given; a given one, even empty, yields
// nothing.
std::optional<std::string_view> chosenPlatform(OperatingSystem system,
                                               std::optional<std::string_view> platformVariable) {
  if (platformVariable) return std::nullopt;
  switch (system) {
    case OperatingSystem::Linux:
    case OperatingSystem::OtherX11: return "xcb";
    case OperatingSystem::Windows:
    case OperatingSystem::MacOS:
    case OperatingSystem::Other: return std::nullopt;
  }
  // Every enumerator returns above; this covers other values.
  return std::nullopt;
}

}  // namespace orvandel
