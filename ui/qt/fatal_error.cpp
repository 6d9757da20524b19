// SPDX-License-Identifier: MIT
#include "ui/qt/fatal_error.h"

#include <cstdlib>

#include <QApplication>
#include <QMessageBox>

#include "ui/qt/ok_button.h"
#include "ui/qt/qt_text.h"

namespace orvandel {

void fatalError(std::string_view message) {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("错误"),
                    QStringLiteral("运行时出错!\r\n\r\n错误信息：") + toQString(message) +
                        QStringLiteral("\r\n"));
    addOkButton(box);
    box.setTextFormat(Qt::PlainText);
    box.exec();
  }
  // At once: no static destructors run under a live application.
  std::_Exit(-1);
}

}  // namespace orvandel
