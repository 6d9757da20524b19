// SPDX-License-Identifier: MIT
#pragma once

#include <QTranslator>

namespace orvandel {

// The Chinese texts of the edit boxes' context menus, the same as Qt's own
// translation shows, for installs without that translation. It knows
// nothing else; installed before Qt's translation, which then comes first
// where it is installed.
class EditBoxMenuTranslator final : public QTranslator {
 public:
  using QTranslator::QTranslator;

  QString translate(const char* context, const char* sourceText, const char* disambiguation,
                    int n) const override;
  bool isEmpty() const override { return false; }
};

}  // namespace orvandel
