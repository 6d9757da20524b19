// SPDX-License-Identifier: MIT
#include "ui/qt/edit_box_menu_translator.h"

#include <string_view>

namespace orvandel {

namespace {

struct MenuText {
  std::string_view source;
  const char* chinese;  // UTF-8
};

// The commands of the context menu of QLineEdit (single-line boxes) and of
// QWidgetTextControl (the multi-line box).
constexpr MenuText kMenuTexts[] = {
    {"&Undo", "撤消(&U)"},  {"&Redo", "重做(&R)"}, {"Cu&t", "剪切(&T)"},   {"&Copy", "复制(&C)"},
    {"&Paste", "粘贴(&P)"}, {"Delete", "删除"},    {"Select All", "全选"},
};

constexpr std::string_view kMenuContexts[] = {"QLineEdit", "QWidgetTextControl"};

}  // namespace

QString EditBoxMenuTranslator::translate(const char* context, const char* sourceText,
                                         const char* disambiguation, int) const {
  if (context == nullptr || sourceText == nullptr ||
      (disambiguation != nullptr && *disambiguation != '\0')) {
    return {};
  }
  bool known = false;
  for (std::string_view menuContext : kMenuContexts) known = known || menuContext == context;
  if (!known) return {};
  for (const MenuText& text : kMenuTexts) {
    if (text.source == sourceText) return QString::fromUtf8(text.chinese);
  }
  return {};
}

}  // namespace orvandel
