// SPDX-License-Identifier: MIT
// The floor of the cold start: the least Qt 6 Widgets program that shows
// what the main window shows, a 582 × 460 window with the six menu titles
// and the main background picture stretched over the area under them.
#include <QApplication>
#include <QMenuBar>
#include <QPainter>
#include <QVBoxLayout>
#include <QWidget>

#include "assets/picture_asset.h"
#include "bench/floor/jpeg_image.h"

namespace {

class Background final : public QWidget {
 public:
  explicit Background(QWidget* parent)
      : QWidget(parent),
        picture_(orvandel::bench::decodeJpegImage(orvandel::MainBackgroundPicture.encoded)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), picture_);
  }

 private:
  QImage picture_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Floor"));
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* menu = new QMenuBar(&window);
  for (const char* title : {"实用水力学公式法", "道不松公式法", "铁科院曹瑞章公式法",
                            "新正交桥壅水公式法", "公式介绍", "关于"}) {
    menu->addMenu(QString::fromUtf8(title))->addAction(QStringLiteral("…"));
  }
  layout->setMenuBar(menu);
  layout->addWidget(new Background(&window));
  window.setFixedSize(582, 460);
  window.show();
  return application.exec();
}
