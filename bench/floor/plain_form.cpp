// SPDX-License-Identifier: MIT
#include "bench/floor/plain_form.h"

#include <ranges>

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

#include "bench/floor/jpeg_image.h"
#include "ui/qt/font_faces.h"

namespace orvandel::bench {

namespace {

// Builds a fixed-size Qt form from a window definition in one pass of the constructor: menu bar,
// background, then controls. The bar comes first because its height decides where the background
// area starts. When there is a background area, it becomes the parent of the controls, so their
// coordinates count from its corner and they draw over the picture.
QString text(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// A picture stretched over the widget, or tiled from its corner.
class PictureArea final : public QWidget {
 public:
  PictureArea(const PictureAsset* picture, bool tiled, QWidget* parent)
      : QWidget(parent), tiled_(tiled) {
    // A null picture leaves image_ null, and paintEvent then stops after the plain fill.
    if (picture != nullptr) image_ = decodeJpegImage(picture->encoded);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    // This also protects the tiling loops below: a null image has width and height 0, so their
    // steps would never advance.
    if (image_.isNull()) return;
    if (tiled_) {
      // Tiles start at the top left and the widget clips the last ones: an area 250 wide with a
      // picture 100 wide draws at x = 0, 100 and 200.
      for (int y = 0; y < height(); y += image_.height()) {
        for (int x = 0; x < width(); x += image_.width()) painter.drawImage(x, y, image_);
      }
    } else {
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      painter.drawImage(rect(), image_);
    }
  }

 private:
  bool tiled_;
  QImage image_;
};

}  // namespace

PlainForm::PlainForm(const WindowDefinition& definition) : QWidget(nullptr, Qt::Window) {
  setWindowTitle(text(definition.title));
  int top = 0;
  if (!definition.menu.empty()) {
    auto* bar = new QMenuBar(this);
    // Keeps the bar inside the form on platforms with a global menu bar, so that the height taken
    // below is really occupied.
    bar->setNativeMenuBar(false);
    QMenu* menu = nullptr;
    for (const MenuItemDefinition& item : definition.menu) {
      // Level 0 starts a new menu and every deeper level lands flat in the latest one; entries
      // before the first level 0 are dropped.
      if (item.level == 0) {
        menu = bar->addMenu(text(item.text));
      } else if (menu != nullptr) {
        menu->addAction(text(item.text));
      }
    }
    top = bar->sizeHint().height();
    bar->setGeometry(0, 0, definition.width, top);
  }
  QWidget* client = this;
  if (definition.backgroundMode != BackgroundMode::None) {
    client = new PictureArea(definition.backgroundPicture,
                             definition.backgroundMode == BackgroundMode::Tiled, this);
    client->setGeometry(0, top, definition.width, definition.height - top);
  }
  // Qt stacks later siblings above earlier ones, so going backwards leaves the first control of
  // the definition on top.
  for (const ControlDefinition& control : definition.controls | std::views::reverse) {
    QWidget* widget = nullptr;
    switch (control.kind) {
      case ControlKind::EditBox:
        if (control.multiLine) {
          widget = new QPlainTextEdit(text(control.text), client);
        } else {
          widget = new QLineEdit(text(control.text), client);
        }
        break;
      case ControlKind::Label: widget = new QLabel(text(control.text), client); break;
      case ControlKind::Button: widget = new QPushButton(text(control.text), client); break;
      case ControlKind::PictureBox: widget = new PictureArea(control.picture, false, client); break;
    }
    // A control's font is part of its definition: the same face and
    // character height as in the program, for every control that shows text.
    if (control.kind != ControlKind::PictureBox) widget->setFont(fontFor(control.font));
    widget->setObjectName(text(control.name));
    widget->setGeometry(control.left, control.top, control.width, control.height);
    widget->setEnabled(control.enabled);
  }
  setFixedSize(definition.width, definition.height);
}

}  // namespace orvandel::bench
