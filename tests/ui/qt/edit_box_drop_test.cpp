// SPDX-License-Identifier: MIT
// Drops onto every edit box, as a file manager or another program's text
// brings them: a text goes in as a paste would, at the drop point; files,
// links and data without text insert nothing; and three drops in a row,
// the last a mebibyte, end with every text in the box and no crash.
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "tests/ui/qt/edit_box_input.h"
#include "tests/ui/qt/qt_window_test.h"

namespace orvandel::testing {
namespace {

class EditBoxDropTest : public QtWindowTest {
 public:
  // The whole sequence of a drag that ends over the middle of `target`;
  // true when the box took the drop.
  static bool drop(QWidget* target, QMimeData* data) {
    const QPoint at = target->rect().center();
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, actions, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) return false;
    QDragMoveEvent move(at, actions, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent dropped(at, actions, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    return dropped.isAccepted();
  }

  static QMimeData* plainText(const QString& text) {
    auto* data = new QMimeData;
    data->setText(text);
    return data;
  }
};

QString repeatedTo(const QString& piece, qsizetype length) {
  QString out;
  out.reserve(length + piece.size());
  while (out.size() < length) out += piece;
  out.truncate(length);
  return out;
}

// Drops each text onto the box and checks that it went in whole.
void dropInTurn(TopLevelWindow* window, const std::string& name,
                const std::vector<QString>& texts) {
  QWidget* widget = editBoxWidget(window, name);
  ASSERT_NE(widget, nullptr);
  for (const QString& text : texts) {
    const QString before = boxText(window, name);
    std::unique_ptr<QMimeData> data(new QMimeData);
    data->setText(text);
    ASSERT_TRUE(EditBoxDropTest::drop(inputTarget(widget), data.get()));
    widget->repaint();
    const QString after = boxText(window, name);
    // The multi-line box gives its lines joined by CR LF.
    QString expected = text;
    if (qobject_cast<QLineEdit*>(widget) == nullptr) expected.replace("\n", "\r\n");
    EXPECT_EQ(after.size(), before.size() + expected.size());
    EXPECT_TRUE(after.contains(expected));
  }
}

TEST_F(EditBoxDropTest, EveryBoxTakesADroppedText) {
  const std::vector<QString> texts{QStringLiteral("12.5"),
                                   repeatedTo(QStringLiteral("１．５汉字"), 5000)};
  for (const EditBoxRef& box : everyEditBox()) {
    if (!box.typable) continue;
    SCOPED_TRACE(describe(box));
    TopLevelWindow* window = open(box.window);
    ASSERT_NE(window, nullptr);
    dropInTurn(window, box.name, texts);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(EditBoxDropTest, ThreeDropsInARowTheLastAMebibyte) {
  const std::vector<QString> texts{
      QStringLiteral("12.5"),
      repeatedTo(QStringLiteral("１．５汉字"), 5000),
      repeatedTo(QStringLiteral("1.5 水位 ＡＢ\n"), qsizetype{1} << 20),
  };
  const std::pair<WindowKey, const char*> boxes[] = {
      {WindowKey::AboutWindow, "编辑框1"},       // the read-me box, multi-line
      {WindowKey::DaubuissonWindow, "编辑框2"},  // a single-line input box
  };
  for (const auto& [key, name] : boxes) {
    SCOPED_TRACE(std::string(windowKeyName(key)) + " " + name);
    TopLevelWindow* window = open(key);
    ASSERT_NE(window, nullptr);
    dropInTurn(window, name, texts);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

struct RefusedDrop {
  const char* name;
  std::function<QMimeData*()> make;
};

TEST_F(EditBoxDropTest, FilesLinksAndDataWithoutTextInsertNothing) {
  const RefusedDrop rows[] = {
      {"a file with its path as text",
       [] {
         auto* data = new QMimeData;
         data->setUrls({QUrl::fromLocalFile("/srv/data/flows.txt")});
         data->setText("/srv/data/flows.txt");
         return data;
       }},
      {"a link",
       [] {
         auto* data = new QMimeData;
         data->setUrls({QUrl("https://example.org/12.5")});
         return data;
       }},
      {"a picture alone",
       [] {
         auto* data = new QMimeData;
         data->setData("image/png", QByteArray("\x89PNG\r\n\x1a\n", 8));
         return data;
       }},
      {"an empty text", [] { return plainText(QString()); }},
  };
  for (const EditBoxRef& box : everyEditBox()) {
    SCOPED_TRACE(describe(box));
    TopLevelWindow* window = open(box.window);
    ASSERT_NE(window, nullptr);
    QWidget* widget = editBoxWidget(window, box.name);
    ASSERT_NE(widget, nullptr);
    const QString before = boxText(window, box.name);
    for (const RefusedDrop& row : rows) {
      SCOPED_TRACE(row.name);
      std::unique_ptr<QMimeData> data(row.make());
      EXPECT_FALSE(drop(inputTarget(widget), data.get()));
      EXPECT_EQ(boxText(window, box.name), before);
    }
    if (!box.typable) {
      std::unique_ptr<QMimeData> data(plainText("12.5"));
      EXPECT_FALSE(drop(inputTarget(widget), data.get())) << "the box cannot be typed into";
      EXPECT_EQ(boxText(window, box.name), before);
    }
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace
}  // namespace orvandel::testing
