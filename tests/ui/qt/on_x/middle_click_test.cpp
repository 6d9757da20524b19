// SPDX-License-Identifier: MIT
// A middle click in every edit box on a real X server: with no program
// owning the PRIMARY selection (a fresh server) it pastes nothing and
// nothing breaks; with a selection it pastes that selection's text.
#include <QClipboard>

#include "tests/ui/qt/edit_box_input.h"
#include "tests/ui/qt/qt_window_test.h"

namespace orvandel::testing {
namespace {

class MiddleClickTest : public QtWindowTest {
 protected:
  static void middleClick(QWidget* box) {
    QWidget* target = inputTarget(box);
    QTest::mouseClick(target, Qt::MiddleButton, Qt::NoModifier, target->rect().center());
  }
};

TEST_F(MiddleClickTest, WithNoSelectionOwnerPastesNothing) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  ASSERT_TRUE(clipboard->supportsSelection()) << "needs an X server";
  ASSERT_FALSE(clipboard->ownsSelection());
  for (const EditBoxRef& box : everyEditBox()) {
    SCOPED_TRACE(describe(box));
    TopLevelWindow* window = open(box.window);
    ASSERT_NE(window, nullptr);
    const QString before = boxText(window, box.name);
    middleClick(editBoxWidget(window, box.name));
    EXPECT_EQ(boxText(window, box.name), before);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(MiddleClickTest, PastesTheSelectionIntoEveryTypableBox) {
  QGuiApplication::clipboard()->setText(QStringLiteral("12.5"), QClipboard::Selection);
  for (const EditBoxRef& box : everyEditBox()) {
    SCOPED_TRACE(describe(box));
    TopLevelWindow* window = open(box.window);
    ASSERT_NE(window, nullptr);
    QWidget* widget = editBoxWidget(window, box.name);
    window->setEditBoxText(QString::fromStdString(box.name), QString());
    middleClick(widget);
    EXPECT_EQ(boxText(window, box.name), box.typable ? QStringLiteral("12.5") : QString());
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  QGuiApplication::clipboard()->clear(QClipboard::Selection);
}

}  // namespace
}  // namespace orvandel::testing
