// SPDX-License-Identifier: MIT
// Windows are data: each is a constant WindowDefinition from which a fresh
// window is built at every opening.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "assets/picture_asset.h"
#include "ui/model/window_key.h"
#include "ui/model/window_operations.h"

namespace orvandel {

struct Rgb {
  std::uint8_t red, green, blue;
  friend constexpr bool operator==(Rgb, Rgb) = default;
};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kSilver{192, 192, 192};

enum class ControlKind { EditBox, Label, Button, PictureBox };
enum class TextAlignment { Left, Centre };

enum class FontFace {
  UserInterface,      // the toolkit's default user-interface font
  SimplifiedChinese,  // the default face for Simplified Chinese text
  RunningHand,        // a brush-written running-hand face, else SimplifiedChinese
};

struct FontSpec {
  FontFace face = FontFace::UserInterface;
  int pixelHeight = 0;  // character height in pixels; 0: the face's default size
  friend constexpr bool operator==(FontSpec, FontSpec) = default;
};

struct ControlDefinition {
  ControlKind kind;
  std::string_view name;  // unique within its window: 编辑框1, 标签3, 按钮1, 图片框2, …
  int left, top, width, height;  // pixels, relative to the client area
  bool enabled = true;
  std::string_view text = {};  // edit box: initial text; label, button: caption
  FontSpec font = {};
  // Edit boxes.
  TextAlignment alignment = TextAlignment::Centre;
  bool multiLine = false;  // multi-line boxes wrap words at the box's width
  bool readOnly = false;
  Rgb background = kWhite;
  // Picture boxes.
  const PictureAsset* picture = nullptr;
  // Buttons.
  WindowRoutine onClick = nullptr;
};

enum class BackgroundMode { None, Stretched, Tiled };

struct MenuItemDefinition {
  std::string_view text;
  int level;                        // 0: a title on the menu bar; 1: a command under it
  WindowRoutine command = nullptr;  // level 1 only
};

struct WindowDefinition {
  WindowKey key;
  std::string_view title;
  int width, height;  // OUTER size: frame, title bar and menu bar included
  bool sunkenClientEdge = false;
  const PictureAsset* backgroundPicture = nullptr;
  BackgroundMode backgroundMode = BackgroundMode::None;
  std::span<const MenuItemDefinition> menu = {};
  std::span<const ControlDefinition> controls = {};  // stacking order, first on top
  // Every window of the program closes on Esc, and every binding centres
  // every window on the screen: the position 50, 50 is held by each
  // definition, as the windows were drawn, and read by no binding.
  bool escCloses = true;
  int left = 50, top = 50;
};

// Builders that keep the tables short; each gives a control its kind's
// defaults, which the tables then change field by field where they differ.
constexpr ControlDefinition editBox(std::string_view name, int left, int top, int width, int height,
                                    std::string_view text = {}) {
  return {.kind = ControlKind::EditBox,
          .name = name,
          .left = left,
          .top = top,
          .width = width,
          .height = height,
          .text = text};
}

// Labels: 14 px in the Simplified Chinese face unless told otherwise.
constexpr ControlDefinition label(std::string_view name, int left, int top, int width, int height,
                                  std::string_view text, int pixelHeight = 14) {
  return {.kind = ControlKind::Label,
          .name = name,
          .left = left,
          .top = top,
          .width = width,
          .height = height,
          .text = text,
          .font = {FontFace::SimplifiedChinese, pixelHeight},
          .alignment = TextAlignment::Left};
}

constexpr ControlDefinition button(std::string_view name, int left, int top, int width, int height,
                                   std::string_view text, WindowRoutine onClick) {
  return {.kind = ControlKind::Button,
          .name = name,
          .left = left,
          .top = top,
          .width = width,
          .height = height,
          .text = text,
          .onClick = onClick};
}

constexpr ControlDefinition pictureBox(std::string_view name, int left, int top, int width,
                                       int height, const PictureAsset* picture) {
  return {.kind = ControlKind::PictureBox,
          .name = name,
          .left = left,
          .top = top,
          .width = width,
          .height = height,
          .picture = picture};
}

// A result box: disabled, written only by the calculation, 12 px.
constexpr ControlDefinition resultBox(ControlDefinition box) {
  box.enabled = false;
  box.font = {FontFace::SimplifiedChinese, 12};
  return box;
}

// A derived-value box: disabled, on silver.
constexpr ControlDefinition derivedBox(ControlDefinition box) {
  box.enabled = false;
  box.background = kSilver;
  return box;
}

const ControlDefinition* findControl(const WindowDefinition& window, std::string_view name);

// The program's own windows, read from the window catalogue
// (ui/shell/window_catalog.h).
const WindowDefinition& windowDefinition(WindowKey key);

// Where a window system finds the definition of a key: the program's own
// windows, or a test's.
using WindowLookup = std::function<const WindowDefinition&(WindowKey)>;

}  // namespace orvandel
