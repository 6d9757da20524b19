// SPDX-License-Identifier: MIT
// The run-time error box ends the program with status −1 once dismissed.
// No input of the program can cause one, so the routine is tested itself,
// in a child process whose box a timer checks and dismisses.
#include <gtest/gtest.h>

#include <cstdlib>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "tests/ui/qt/icon_buttons_style.h"
#include "ui/qt/fatal_error.h"

namespace orvandel::testing {
namespace {

// Exit codes of the child when the box is not what it must be.
constexpr int kNoBox = 3;
constexpr int kWrongBox = 4;

void dismissTheErrorBoxWhenItIsUp() {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    poll->stop();
    const bool right =
        box->windowTitle() == QStringLiteral("错误") && box->icon() == QMessageBox::Critical &&
        box->text() == QStringLiteral("运行时出错!\r\n\r\n错误信息：指定窗口尚未载入\r\n") &&
        box->buttons().size() == 1 && box->parentWidget() == nullptr &&
        box->buttons().front()->text() == QStringLiteral("确定") &&
        box->buttons().front()->icon().isNull();
    if (!right) std::_Exit(kWrongBox);
    box->buttons().front()->click();
  });
  poll->start(10);
  QTimer::singleShot(20000, [] { std::_Exit(kNoBox); });
}

TEST(FatalErrorDeathTest, ShowsTheErrorBoxThenEndsWithStatusMinusOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        // A style that puts icons on dialog buttons: the box's button shows none.
        QApplication::setStyle(new IconButtonsStyle);
        dismissTheErrorBoxWhenItIsUp();
        fatalError("指定窗口尚未载入");
      },
      ::testing::ExitedWithCode(255), "");
}

}  // namespace
}  // namespace orvandel::testing
