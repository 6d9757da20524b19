// SPDX-License-Identifier: MIT
// The window rules' pure parts: the scale and placement at the edges of the
// DPI cap, the keys, and the Tab step's wrap-around.
#include "ui/binding/window_rules.h"

#include <gtest/gtest.h>

#include <array>

namespace orvandel {
namespace {

// Checks the decisions behind a window: where it is placed, what a key does, how Tab moves, how a
// box is named, which definitions can be built and which colours a theme gives. kControls and
// window() supply a small definition, the tests hand it or a changed copy to the rule functions,
// and the returned values are compared directly without opening a window. The array is not in Tab
// order: 编辑框1 stands second yet takes the first focus, so an answer that followed the declarations
// would fail.
constexpr std::array<ControlDefinition, 3> kControls = {
    editBox("编辑框2", 10, 40, 50, 20),
    editBox("编辑框1", 10, 10, 50, 20),
    button("按钮1", 10, 70, 50, 20, "计算", nullptr),
};

// The definition views kControls instead of copying it. The Tab test depends on that when it
// compares returned pointers with addresses in the array, and an array put in its place must
// outlive the definition.
WindowDefinition window(int width, int height) {
  return {.key = WindowKey::DaubuissonWindow,
          .title = "t",
          .width = width,
          .height = height,
          .controls = kControls};
}

TEST(WindowRules, PlacementScalesCentresAndCapsToTheScreen) {
  struct Row {
    const char* name;
    // The unscaled outer height; the width is 600 in each row.
    int height;
    Screen screen;
    Placement expected;
  };
  // The size is multiplied by DPI / 96 and then centred: at 144 DPI 600 × 400 becomes 900 × 600,
  // and left is (1280 − 900) / 2 = 190. If the scaled height exceeds the screen but the plain one
  // fits, the scale becomes screen height over window height: 1080 / 800 = 1.35 gives a width of
  // 810. If even the plain 800 does not fit, there is no cap and top turns negative: (768 − 1200)
  // / 2 = −216.
  const Row rows[] = {
      {"96 DPI: the outer size", 800, {1280, 1024, 96}, {340, 112, 600, 800, {96, 96}}},
      {"taller than the screen at 96 DPI: past both edges",
       800,
       {1024, 768, 96},
       {212, -16, 600, 800, {96, 96}}},
      {"144 DPI where it fits", 400, {1280, 1024, 144}, {190, 212, 900, 600, {144, 96}}},
      {"144 DPI capped to the screen's height",
       800,
       {1920, 1080, 144},
       {555, 0, 810, 1080, {1080, 800}}},
      {"120 DPI exactly as tall as the screen",
       800,
       {1600, 1000, 120},
       {425, 0, 750, 1000, {120, 96}}},
      {"144 DPI, taller than the screen even at 96 DPI: scaled by the DPI",
       800,
       {1024, 768, 144},
       {62, -216, 900, 1200, {144, 96}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Placement p = placementOf(window(600, row.height), row.screen);
    EXPECT_EQ(p.left, row.expected.left);
    EXPECT_EQ(p.top, row.expected.top);
    EXPECT_EQ(p.width, row.expected.width);
    EXPECT_EQ(p.height, row.expected.height);
    EXPECT_EQ(p.scale, row.expected.scale);
  }
}

TEST(WindowRules, EscClosesOnlyWithoutModifiersAndEnterOnlyBreaksMultiLineBoxes) {
  const WindowDefinition w = window(400, 400);
  // The multiLine flag decides about Enter: a single-line box has the key swallowed, this one
  // receives it as a line break.
  ControlDefinition multi = editBox("编辑框1", 0, 0, 10, 10);
  multi.multiLine = true;
  EXPECT_EQ(keyActionOf(w, nullptr, Key::Escape, {}), KeyAction::CloseWindow);
  EXPECT_EQ(keyActionOf(w, nullptr, Key::Escape, {.shift = true}), KeyAction::PassOn);
  EXPECT_EQ(keyActionOf(w, nullptr, Key::Escape, {.control = true}), KeyAction::PassOn);
  EXPECT_EQ(keyActionOf(w, nullptr, Key::Tab, {}), KeyAction::FocusNext);
  EXPECT_EQ(keyActionOf(w, nullptr, Key::Tab, {.shift = true}), KeyAction::FocusPrevious);
  EXPECT_EQ(keyActionOf(w, nullptr, Key::Tab, {.control = true}), KeyAction::PassOn);
  EXPECT_EQ(keyActionOf(w, &kControls[0], Key::Enter, {}), KeyAction::Swallow);
  EXPECT_EQ(keyActionOf(w, &multi, Key::Enter, {}), KeyAction::PassOn);
  // Escape closes unless a definition turns that off: w does not set escCloses and closes, this
  // copy passes the key on.
  WindowDefinition noEsc = w;
  noEsc.escCloses = false;
  EXPECT_EQ(keyActionOf(noEsc, nullptr, Key::Escape, {}), KeyAction::PassOn);
}

TEST(WindowRules, TabStepsWrapAroundTheTabOrder) {
  const WindowDefinition w = window(400, 400);
  // A step past either end wraps round. With no control to start from, forward lands on the first
  // and backward on the last.
  const ControlDefinition* first = &kControls[1];
  const ControlDefinition* second = &kControls[0];
  const ControlDefinition* last = &kControls[2];
  EXPECT_EQ(firstFocus(w), first);
  EXPECT_EQ(tabStep(w, first, false), second);
  EXPECT_EQ(tabStep(w, last, false), first);
  EXPECT_EQ(tabStep(w, first, true), last);
  EXPECT_EQ(tabStep(w, nullptr, false), first);
  EXPECT_EQ(tabStep(w, nullptr, true), last);
  // Without controls there is nothing to focus, so callers must be ready for nullptr.
  const WindowDefinition empty{
      .key = WindowKey::AboutWindow, .title = "t", .width = 1, .height = 1};
  EXPECT_EQ(tabStep(empty, nullptr, false), nullptr);
  EXPECT_EQ(firstFocus(empty), nullptr);
}

TEST(WindowRules, ABoxWithoutCaptionIsNamedAfterItsWindow) {
  const WindowDefinition w = window(400, 400);
  EXPECT_EQ(accessibleNameOf(w, kControls[1]), "t");
}

TEST(WindowRules, DefinitionsThatCannotBeBuiltAreRefused) {
  EXPECT_TRUE(isBuildable(window(400, 400)));
  EXPECT_FALSE(isBuildable(window(0, 400)));
  // Two boxes under one name could not be told apart by a lookup by name.
  constexpr std::array<ControlDefinition, 2> twice = {editBox("编辑框1", 0, 0, 1, 1),
                                                      editBox("编辑框1", 0, 0, 1, 1)};
  WindowDefinition w = window(400, 400);
  w.controls = twice;
  EXPECT_FALSE(isBuildable(w));
}

TEST(WindowRules, AHighContrastGtkThemeIsAHighContrastScheme) {
  constexpr Rgb kBlack{0, 0, 0};
  struct Case {
    std::string_view theme;
    bool highContrast;
    Rgb face, text;
  };
  // The part before the colon has to be the high-contrast theme. Inverse in that name or a dark
  // variant after it gives white on black, otherwise the scheme is black on white. Rows without a
  // scheme leave both colours unused.
  const Case cases[] = {
      {"HighContrastInverse", true, kBlack, kWhite},
      {"HighContrast:dark", true, kBlack, kWhite},
      {"highcontrastinverse", true, kBlack, kWhite},
      {"HighContrast", true, kWhite, kBlack},
      {"HighContrast:light", true, kWhite, kBlack},
      {"Adwaita", false, {}, {}},
      {"Adwaita:dark", false, {}, {}},
      {"Inverse:HighContrast", false, {}, {}},  // a variant is no theme
      {"", false, {}, {}},
  };
  for (const Case& c : cases) {
    const std::optional<SystemColours> scheme = highContrastSchemeOfGtkTheme(c.theme);
    ASSERT_EQ(scheme.has_value(), c.highContrast) << c.theme;
    // Only rows that expect no scheme get here without one, because the assertion above ends the
    // test on a mismatch.
    if (!scheme) continue;
    EXPECT_TRUE(scheme->highContrast);
    // Labels and boxes alike in the scheme's two colours.
    const DrawColours label = drawColoursOf(orvandel::label("标签1", 0, 0, 9, 9, "流速"), *scheme);
    const DrawColours box = drawColoursOf(kControls[0], *scheme);
    EXPECT_EQ(label, (DrawColours{c.text, c.face})) << c.theme;
    EXPECT_EQ(box, (DrawColours{c.text, c.face})) << c.theme;
  }
}

}  // namespace
}  // namespace orvandel
