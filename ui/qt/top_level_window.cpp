// SPDX-License-Identifier: MIT
#include "ui/qt/top_level_window.h"

#include <algorithm>
#include <chrono>
#include <ranges>
#include <thread>

#include <qdrawutil.h>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include "ui/model/tab_order.h"
#include "ui/qt/classic_colours.h"
#include "ui/qt/client_area.h"
#include "ui/qt/control_builder.h"
#include "ui/qt/font_faces.h"
#include "ui/qt/multi_line_edit_box.h"
#include "ui/qt/program_icon.h"
#include "ui/qt/qt_window_system.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/single_line_edit_box.h"

namespace orvandel {

namespace {

constexpr int kClientEdge = 2;

Qt::WindowFlags frameFlags(bool modal) {
  return (modal ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
         Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
}

}  // namespace

TopLevelWindow::TopLevelWindow(const WindowDefinition& definition, const Placement& placement,
                               QtWindowSystem& system, bool modal,
                               std::function<bool()> onCloseRequest)
    : QWidget(nullptr, frameFlags(modal)),
      definition_(definition),
      placement_(placement),
      system_(system),
      onCloseRequest_(std::move(onCloseRequest)) {
  WindowOperations& ui = system;
  setObjectName(toQString(windowKeyName(definition.key)));
  setWindowTitle(toQString(definition.title));
  setWindowIcon(programIcon());
  // The window manager learns that the window is modal (_NET_WM_STATE_MODAL
  // on X11) and keeps the keyboard with it; Qt blocks input to the others.
  if (modal) setWindowModality(Qt::ApplicationModal);
  buildMenu(ui);
  clientArea_ = new ClientArea(definition, this);
  clientArea_->setObjectName(QStringLiteral("clientArea"));
  clientArea_->setTileScale(placement.scale);
  buildControls(ui);
  applyOuterGeometry();
}

void TopLevelWindow::buildMenu(WindowOperations& ui) {
  if (definition_.menu.empty()) return;
  menuBar_ = new QMenuBar(this);
  // Inside the window on every desktop, so that the outer size holds it.
  menuBar_->setNativeMenuBar(false);
  menuBar_->installEventFilter(this);
  // Scaled with the window where the rules capped its scale to the screen.
  if (placement_.scale.numerator != placement_.scale.denominator) {
    menuBar_->setFont(
        fontFor({FontFace::UserInterface, placement_.scale.apply(kUserInterfacePixels)}));
  }
  QMenu* current = nullptr;
  for (const MenuItemDefinition& item : definition_.menu) {
    if (item.level == 0) {
      current = menuBar_->addMenu(toQString(item.text));
      current->setFont(menuBar_->font());
      connect(current, &QMenu::aboutToHide, this, &TopLevelWindow::releaseMenuBarKeyboardLater);
    } else if (current != nullptr) {
      QAction* action = current->addAction(toQString(item.text));
      if (WindowRoutine command = item.command) {
        connect(action, &QAction::triggered, this, [command, &ui] { command(ui); });
      }
    }
  }
}

void TopLevelWindow::buildControls(WindowOperations& ui) {
  // Later siblings lie on top, so the last definition is created first and
  // the first ends on top.
  std::map<const ControlDefinition*, QWidget*> widgets;
  for (const ControlDefinition& control : definition_.controls | std::views::reverse) {
    QWidget* widget = buildControl(definition_, control, clientArea_, ui);
    if (widget == nullptr) continue;
    widgets[&control] = widget;
    if (control.kind == ControlKind::EditBox) editBoxes_[widget->objectName()] = widget;
  }
  // Tab follows the window rules (focusNextPrevChild); Qt's own chain
  // follows the same order for what else walks it.
  QWidget* previous = nullptr;
  for (const ControlDefinition* stop : tabOrder(definition_)) {
    QWidget* widget = widgets[stop];
    if (widget == nullptr) continue;
    if (previous != nullptr) QWidget::setTabOrder(previous, widget);
    previous = widget;
  }
  widgets_ = std::move(widgets);
}

QWidget* TopLevelWindow::controlWidget(const ControlDefinition& control) const {
  // By name: the window may be built from a scaled copy of the definition.
  const ControlDefinition* own = findControl(definition_, control.name);
  const auto it = widgets_.find(own);
  return it != widgets_.end() ? it->second : nullptr;
}

const ControlDefinition* TopLevelWindow::controlOf(const QWidget* widget) const {
  for (const auto& [control, candidate] : widgets_) {
    if (candidate == widget) return control;
  }
  return nullptr;
}

std::optional<QString> TopLevelWindow::editBoxText(const QString& name) const {
  const auto it = editBoxes_.find(name);
  if (it == editBoxes_.end()) return std::nullopt;
  if (auto* line = qobject_cast<QLineEdit*>(it->second)) return line->text();
  return static_cast<MultiLineEditBox*>(it->second)->boxText();
}

bool TopLevelWindow::setEditBoxText(const QString& name, const QString& text) {
  const auto it = editBoxes_.find(name);
  if (it == editBoxes_.end()) return false;
  if (auto* line = dynamic_cast<SingleLineEditBox*>(it->second)) {
    line->setBoxText(text);
  } else {
    static_cast<MultiLineEditBox*>(it->second)->setBoxText(text);
  }
  return true;
}

// The window manager tells a window's frame only once it is mapped. Until
// then the frame of the last window it framed is the best guess, so that
// every window after the first opens at its final size at once.
namespace {
QMargins lastKnownFrame;
}  // namespace

void TopLevelWindow::expectFrame(QMargins frame) {
  if (frame.isNull() || frameKnown()) return;
  lastKnownFrame = frame;
  // The toolkit places the window by its frame once it has read the frame
  // too: the window manager's note of it is an event still to come.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
  while (windowHandle()->frameMargins().isNull() && std::chrono::steady_clock::now() < deadline) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  // Where it has not, the window is placed again once it has.
  placeAgainWithFrame_ = windowHandle()->frameMargins().isNull();
  applyOuterGeometry();
}

QMargins TopLevelWindow::frameMarginsOrGuess() const {
  QMargins& lastKnown = lastKnownFrame;
  const QMargins margins = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
  if (!margins.isNull()) lastKnown = margins;
  return margins.isNull() ? lastKnown : margins;
}

void TopLevelWindow::applyOuterGeometry() {
  const QMargins margins = frameMarginsOrGuess();
  appliedMargins_ = margins;
  const int width = std::max(1, placement_.width - margins.left() - margins.right());
  const int height = std::max(1, placement_.height - margins.top() - margins.bottom());
  setFixedSize(width, height);
  // Where the window rules placed the outer rectangle, on the primary screen.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QPoint origin = screen != nullptr ? screen->geometry().topLeft() : QPoint();
  move(origin.x() + placement_.left, origin.y() + placement_.top);
}

bool TopLevelWindow::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
      // An iconified window is left alone: placing it would map it again.
      if (isMinimized()) break;
      if (appliedMargins_ != frameMarginsOrGuess() ||
          (placeAgainWithFrame_ && !windowHandle()->frameMargins().isNull())) {
        placeAgainWithFrame_ = false;
        applyOuterGeometry();
      }
      break;
    case QEvent::WindowActivate:
      // Queued, so that the activation under way has ended first.
      QMetaObject::invokeMethod(this, &TopLevelWindow::activated, Qt::QueuedConnection);
      break;
    case QEvent::WindowDeactivate: system_.windowDeactivated(definition_.key); break;
    default: break;
  }
  return handled;
}

bool TopLevelWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == menuBar_ && event->type() == QEvent::KeyPress) releaseMenuBarKeyboardLater();
  return QWidget::eventFilter(watched, event);
}

void TopLevelWindow::releaseMenuBarKeyboardLater() {
  // After the menu bar has dealt with the key or the closing drop-down.
  QMetaObject::invokeMethod(this, &TopLevelWindow::releaseMenuBarKeyboard, Qt::QueuedConnection);
}

// A menu bar that leaves its keyboard mode gives the focus back to the
// control that had it before; in a window without controls it would keep
// the focus and swallow every Esc. Once no title is highlighted and no
// drop-down is open, the keyboard goes back to the window.
void TopLevelWindow::releaseMenuBarKeyboard() {
  if (menuBar_ == nullptr || !menuBar_->hasFocus() || menuBar_->activeAction() != nullptr ||
      QApplication::activePopupWidget() != nullptr) {
    return;
  }
  menuBar_->clearFocus();
}

void TopLevelWindow::activated() {
  if (!isActiveWindow()) return;
  // A disabled window passes the activation to the topmost modal window.
  system_.windowActivated(definition_.key);
  // A message box blocks its owner as well: it takes the activation.
  QWidget* modal = QApplication::activeModalWidget();
  if (modal != nullptr && modal != this && modal->isVisible() &&
      dynamic_cast<TopLevelWindow*>(modal) == nullptr) {
    modal->raise();
    modal->activateWindow();
  }
}

QRect TopLevelWindow::clientFrameRect() const {
  const int top = menuBar_ != nullptr ? menuBar_->sizeHint().height() : 0;
  return QRect(0, top, width(), std::max(0, height() - top));
}

void TopLevelWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (menuBar_ != nullptr) menuBar_->setGeometry(0, 0, width(), menuBar_->sizeHint().height());
  const QRect frame = clientFrameRect();
  clientArea_->setGeometry(definition_.sunkenClientEdge ? frame.adjusted(kClientEdge, kClientEdge,
                                                                         -kClientEdge, -kClientEdge)
                                                        : frame);
}

void TopLevelWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), faceColour());
  if (definition_.sunkenClientEdge) qDrawWinPanel(&painter, clientFrameRect(), palette(), true);
}

namespace {

KeyModifiers modifiersOf(Qt::KeyboardModifiers modifiers) {
  return {.shift = modifiers.testFlag(Qt::ShiftModifier),
          .control = modifiers.testFlag(Qt::ControlModifier),
          .alt = modifiers.testFlag(Qt::AltModifier)};
}

}  // namespace

void TopLevelWindow::keyPressEvent(QKeyEvent* event) {
  // Keys the focused control leaves alone arrive here; the rules say
  // whether Esc closes.
  if (event->key() == Qt::Key_Escape &&
      system_.handleKey(definition_.key, Key::Escape, modifiersOf(event->modifiers()))) {
    return;
  }
  QWidget::keyPressEvent(event);
}

bool TopLevelWindow::focusNextPrevChild(bool next) {
  if (system_.handleKey(definition_.key, Key::Tab, {.shift = !next})) return true;
  return QWidget::focusNextPrevChild(next);
}

void TopLevelWindow::closeEvent(QCloseEvent* event) {
  // A disabled window waits for the window above it: the rules refuse its
  // close request, the window manager's included.
  if (onCloseRequest_ && onCloseRequest_()) {
    onCloseRequest_ = nullptr;
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace orvandel
