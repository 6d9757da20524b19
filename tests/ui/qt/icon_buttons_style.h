// SPDX-License-Identifier: MIT
// The style of desktops that put icons on dialog buttons (a check mark on
// OK), as Qt's generic Unix theme does on X11; the offscreen platform does
// not, so the tests that must see no such icon install this one.
#pragma once

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>

#include "ui/qt/classic_colours.h"

namespace orvandel::testing {

class IconButtonsStyle final : public QProxyStyle {
 public:
  IconButtonsStyle() : QProxyStyle(QStringLiteral("Fusion")) {}
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

// The icon style for the life of the scope, then the program's look again.
class ScopedIconButtonsStyle {
 public:
  ScopedIconButtonsStyle() { QApplication::setStyle(new IconButtonsStyle); }
  ~ScopedIconButtonsStyle() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(classicPalette());
  }
  ScopedIconButtonsStyle(const ScopedIconButtonsStyle&) = delete;
  ScopedIconButtonsStyle& operator=(const ScopedIconButtonsStyle&) = delete;
};

}  // namespace orvandel::testing
