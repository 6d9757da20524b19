// SPDX-License-Identifier: MIT
#include "ui/qt/ok_button.h"

#include <QIcon>
#include <QMessageBox>
#include <QPushButton>

namespace orvandel {

// Sets up the caller's box and returns its button, which the box keeps owning.
QPushButton* addOkButton(QMessageBox& box) {
  box.setStandardButtons(QMessageBox::Ok);
  // button() finds it only after setStandardButtons() has made it.
  auto* ok = static_cast<QPushButton*>(box.button(QMessageBox::Ok));
  ok->setText(QStringLiteral("确定"));
  ok->setIcon(QIcon());
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  return ok;
}

}  // namespace orvandel
