// SPDX-License-Identifier: MIT
#include "ui/binding/window_rules.h"

#include <set>

#include "ui/model/caption_pairing.h"
#include "ui/model/tab_order.h"

namespace orvandel {

// Answers questions about a window definition from the arguments alone and keeps no state between
// calls. placementOf takes its factor from layoutScaleOf and returns it with the rectangle, so
// position, size and scale agree. keyActionOf only names an action; the control to focus comes
// from firstFocus and tabStep, which walk the same tabOrder list. Where there is no answer, the
// result is a null control or an empty optional.
bool isBuildable(const WindowDefinition& definition) {
  if (definition.width <= 0 || definition.height <= 0) return false;
  std::set<std::string_view> names;
  for (const ControlDefinition& control : definition.controls) {
    // A control may have zero width or height, unlike the window itself; only negative sizes are
    // refused.
    if (control.name.empty() || control.width < 0 || control.height < 0) return false;
    if (!names.insert(control.name).second) return false;
  }
  return true;
}

int LayoutScale::apply(int pixels) const {
  // The product is formed in 64 bits, since two large ints could overflow an int.
  const long long product = static_cast<long long>(pixels) * numerator;
  const long long half = denominator / 2;
  // Division truncates toward zero, so negatives are mirrored to round halves away from zero: at
  // 120/96, 2 gives 288 / 96 = 3 and -2 gives -3.
  return static_cast<int>(product >= 0 ? (product + half) / denominator
                                       : -((-product + half) / denominator));
}

LayoutScale layoutScaleOf(const WindowDefinition& definition, const Screen& screen) {
  const LayoutScale byDpi{screen.dpi, 96};
  // Height 800 at 144 DPI would become 1200; on a screen 1024 high the factor is then 1024/800,
  // which scales 800 to exactly 1024.
  if (byDpi.apply(definition.height) <= screen.height || definition.height > screen.height ||
      screen.dpi <= 96) {
    return byDpi;
  }
  // The largest factor at which the scaled height still fits the screen.
  return {screen.height, definition.height};
}

Placement placementOf(const WindowDefinition& definition, const Screen& screen) {
  const LayoutScale scale = layoutScaleOf(definition, screen);
  const int width = scale.apply(definition.width);
  const int height = scale.apply(definition.height);
  // An odd remainder goes to the right or bottom: 1280 - 501 = 779 gives left 389.
  return {(screen.width - width) / 2, (screen.height - height) / 2, width, height, scale};
}

KeyAction keyActionOf(const WindowDefinition& window, const ControlDefinition* focused, Key key,
                      KeyModifiers modifiers) {
  // No focused control counts as not multi-line, so Enter is swallowed then too.
  const bool multiLine = focused != nullptr && focused->multiLine;
  switch (key) {
    case Key::Escape:
      return window.escCloses && modifiers.none() ? KeyAction::CloseWindow : KeyAction::PassOn;
    case Key::Tab:
      if (modifiers.control || modifiers.alt) return KeyAction::PassOn;
      return modifiers.shift ? KeyAction::FocusPrevious : KeyAction::FocusNext;
    case Key::Enter: return multiLine ? KeyAction::PassOn : KeyAction::Swallow;
    case Key::Space:
    case Key::Backspace:
    case Key::Other: return KeyAction::PassOn;
  }
  return KeyAction::PassOn;
}

const ControlDefinition* tabStep(const WindowDefinition& window, const ControlDefinition* current,
                                 bool backwards) {
  const std::vector<const ControlDefinition*> order = tabOrder(window);
  if (order.empty()) return nullptr;
  // These starting values make the step below land on the last stop going back and the first going
  // forward when current is not in the list.
  std::size_t position = backwards ? 0 : order.size() - 1;
  for (std::size_t k = 0; k < order.size(); ++k) {
    if (order[k] == current) position = k;
  }
  // The size is added before subtracting because the position is unsigned: with 3 stops, back from
  // 0 gives (0 + 3 - 1) % 3 = 2.
  return order[backwards ? (position + order.size() - 1) % order.size()
                         : (position + 1) % order.size()];
}

const ControlDefinition* firstFocus(const WindowDefinition& window) {
  const std::vector<const ControlDefinition*> order = tabOrder(window);
  return order.empty() ? nullptr : order.front();
}

std::string_view accessibleNameOf(const WindowDefinition& window, const ControlDefinition& box) {
  const ControlDefinition* caption = captionLabelOf(window, box);
  return caption != nullptr ? caption->text : window.title;
}

DrawColours drawColoursOf(const ControlDefinition& control, const SystemColours& system) {
  constexpr Rgb kBlack{0, 0, 0};
  if (control.kind == ControlKind::EditBox) {
    // High contrast overrides even the box's own background.
    return system.highContrast ? DrawColours{system.windowText, system.window}
                               : DrawColours{kBlack, control.background};
  }
  return {system.highContrast ? system.buttonText : kBlack, system.face};
}

namespace {

bool containsIgnoringCase(std::string_view text, std::string_view part) {
  const auto lower = [](char c) {
    // Folds ASCII letters only, whatever the locale.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  // Written as a sum because text.size() - part.size() would wrap around for a text shorter than
  // the part.
  for (std::size_t start = 0; start + part.size() <= text.size(); ++start) {
    std::size_t k = 0;
    while (k < part.size() && lower(text[start + k]) == lower(part[k])) ++k;
    if (k == part.size()) return true;
  }
  return false;
}

}  // namespace

std::optional<SystemColours> highContrastSchemeOfGtkTheme(std::string_view gtkTheme) {
  const std::size_t colon = gtkTheme.find(':');
  // Without a colon, find gives npos and substr takes the whole text.
  const std::string_view name = gtkTheme.substr(0, colon);
  const std::string_view variant =
      colon == std::string_view::npos ? std::string_view() : gtkTheme.substr(colon + 1);
  if (!containsIgnoringCase(name, "highcontrast")) return std::nullopt;
  constexpr Rgb kBlack{0, 0, 0};
  // The variant must match exactly, case included, unlike the name.
  const bool inverse = containsIgnoringCase(name, "inverse") || variant == "dark";
  const Rgb back = inverse ? kBlack : kWhite;
  const Rgb text = inverse ? kWhite : kBlack;
  return SystemColours{back, text, back, text, true};
}

std::size_t indexOf(const WindowDefinition& window, const ControlDefinition& control) {
  // Pointer subtraction: control must be an element of window.controls itself, not a copy.
  return static_cast<std::size_t>(&control - window.controls.data());
}

}  // namespace orvandel
