// SPDX-License-Identifier: MIT
#include "app/platform_choice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace orvandel {
namespace {

// Each row of the table pairs an operating system and the state of a platform variable with the
// answer expected from chosenPlatform, and one parameterised test runs them all. The rows name a
// platform only for Linux and OtherX11 with the variable unset; the others expect an empty
// optional. A separate test, outside the table, ties the suite to a Linux build.
struct PlatformCase {
  const char* name;
  OperatingSystem system;
  std::optional<std::string_view> platformVariable;
  std::optional<std::string_view> chosen;
};

constexpr std::optional<std::string_view> kUnset = std::nullopt;
// Equal in value to kUnset but used in the expected column, where it means that no platform is
// named.
constexpr std::optional<std::string_view> kQtsChoice = std::nullopt;

const PlatformCase kCases[] = {
    {"LinuxWithoutVariableGetsXcb", OperatingSystem::Linux, kUnset, "xcb"},
    {"LinuxWaylandAsked", OperatingSystem::Linux, "wayland", kQtsChoice},
    {"LinuxOffscreenAsked", OperatingSystem::Linux, "offscreen", kQtsChoice},
    {"LinuxXcbAsked", OperatingSystem::Linux, "xcb", kQtsChoice},
    {"LinuxSetButEmpty", OperatingSystem::Linux, "", kQtsChoice},
    {"OtherX11WithoutVariableGetsXcb", OperatingSystem::OtherX11, kUnset, "xcb"},
    {"OtherX11WaylandAsked", OperatingSystem::OtherX11, "wayland", kQtsChoice},
    {"WindowsWithoutVariable", OperatingSystem::Windows, kUnset, kQtsChoice},
    {"WindowsWithVariable", OperatingSystem::Windows, "windows", kQtsChoice},
    {"MacOSWithoutVariable", OperatingSystem::MacOS, kUnset, kQtsChoice},
    {"OtherSystemWithoutVariable", OperatingSystem::Other, kUnset, kQtsChoice},
};

class PlatformChoice : public testing::TestWithParam<PlatformCase> {};

TEST_P(PlatformChoice, XcbOnX11SystemsUnlessAPlatformIsSet) {
  const PlatformCase& c = GetParam();
  EXPECT_EQ(chosenPlatform(c.system, c.platformVariable), c.chosen);
}

// GoogleTest appends this to the test's name, so row names must be unique and free of spaces and
// punctuation.
std::string caseName(const testing::TestParamInfo<PlatformCase>& row) { return row.param.name; }

INSTANTIATE_TEST_SUITE_P(Table, PlatformChoice, testing::ValuesIn(kCases), caseName);

TEST(PlatformChoice, ThisBuildIsForLinux) {
  EXPECT_EQ(currentOperatingSystem(), OperatingSystem::Linux);
}

}  // namespace
}  // namespace orvandel
