// SPDX-License-Identifier: MIT
#include "ui/qt/qt_window_system.h"

#include <vector>

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QWindow>

#include "ui/qt/application_look.h"
#include "ui/qt/fatal_error.h"
#include "ui/qt/font_faces.h"
#include "ui/qt/frame_extents.h"
#include "ui/qt/lost_native_window.h"
#include "ui/qt/multi_line_edit_box.h"
#include "ui/qt/ok_button.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/top_level_window.h"

namespace orvandel {

namespace {

struct QtWindow final : OpenWindow {
  QPointer<TopLevelWindow> widget;
};

TopLevelWindow* widgetOf(const OpenWindow& window) {
  return static_cast<const QtWindow&>(window).widget.data();
}

}  // namespace

QtWindowSystem::QtWindowSystem(WindowLookup lookup) : BoundWindowSystem(std::move(lookup)) {
  installApplicationLook();
  watchForLostNativeWindows();
}

QtWindowSystem::~QtWindowSystem() {
  std::vector<QPointer<TopLevelWindow>> widgets;
  for (const auto& open : open()) widgets.emplace_back(widgetOf(*open));
  destroyAll();
  // At once, not later: nothing of the binding outlives it.
  for (const QPointer<TopLevelWindow>& widget : widgets) delete widget.data();
}

TopLevelWindow* QtWindowSystem::window(WindowKey key) const {
  const OpenWindow* open = find(key);
  return open != nullptr ? widgetOf(*open) : nullptr;
}

qreal QtWindowSystem::devicePixelRatio() {
  const QScreen* primary = QGuiApplication::primaryScreen();
  return primary != nullptr ? primary->devicePixelRatio() : 1.0;
}

Screen QtWindowSystem::screen() const {
  const QScreen* primary = QGuiApplication::primaryScreen();
  const QRect area = primary != nullptr ? primary->geometry() : QRect(0, 0, 0, 0);
  const qreal ratio = devicePixelRatio();
  return {qRound(area.width() * ratio), qRound(area.height() * ratio), qRound(96 * ratio)};
}

const WindowDefinition& QtWindowSystem::scaledDefinition(const WindowDefinition& definition,
                                                         LayoutScale scale) {
  if (scale.numerator == scale.denominator) return definition;
  for (const auto& known : scaled_) {
    if (known->original == &definition && known->scale == scale) return known->definition;
  }
  auto copy = std::make_unique<ScaledDefinition>();
  copy->original = &definition;
  copy->scale = scale;
  copy->controls.assign(definition.controls.begin(), definition.controls.end());
  for (ControlDefinition& control : copy->controls) {
    control.left = scale.apply(control.left);
    control.top = scale.apply(control.top);
    control.width = scale.apply(control.width);
    control.height = scale.apply(control.height);
    // The default font is scaled too: it becomes an explicit height.
    control.font.pixelHeight =
        scale.apply(control.font.pixelHeight > 0 ? control.font.pixelHeight : kUserInterfacePixels);
  }
  copy->definition = definition;
  copy->definition.controls = copy->controls;
  scaled_.push_back(std::move(copy));
  return scaled_.back()->definition;
}

std::unique_ptr<OpenWindow> QtWindowSystem::createNative(const WindowDefinition& definition,
                                                         const Placement& placement, bool modal,
                                                         OpenWindow* owner) {
  const WindowKey key = definition.key;
  // The rules placed the window in device pixels; Qt lays it out in
  // device-independent ones and scales by the ratio itself. Only where the
  // rules capped the scale to fit the screen is the window laid out smaller.
  const qreal ratio = devicePixelRatio();
  const int dpi = qRound(96 * ratio);
  const LayoutScale logical{placement.scale.numerator * 96, placement.scale.denominator * dpi};
  const Placement inQt{qRound(placement.left / ratio), qRound(placement.top / ratio),
                       qRound(placement.width / ratio), qRound(placement.height / ratio), logical};
  auto* widget = new TopLevelWindow(scaledDefinition(definition, logical), inQt, *this, modal,
                                    [this, key] { return closeRequested(key); });
  widget->winId();
  if (widget->windowHandle() == nullptr) {
    delete widget;
    return nullptr;
  }
  // A modal window belongs to the window that opened it: no taskbar entry
  // of its own, and the window manager keeps it above.
  if (modal && owner != nullptr) {
    if (TopLevelWindow* ownerWidget = widgetOf(*owner); ownerWidget != nullptr) {
      ownerWidget->winId();
      widget->windowHandle()->setTransientParent(ownerWidget->windowHandle());
    }
  }
  // The first window asks for its frame; the others take the first one's.
  if (!widget->frameKnown()) widget->expectFrame(askedFrameExtents(*widget->windowHandle()));
  auto window = std::make_unique<QtWindow>();
  window->widget = widget;
  return window;
}

bool QtWindowSystem::closeRequested(WindowKey key) {
  if (requestClose(key)) return true;
  // A window whose native window another client destroyed was enabled again
  // by the watch for lost windows: it has nothing left to wait for.
  if (TopLevelWindow* widget = window(key); widget != nullptr && widget->isEnabled()) {
    forget(key);
    widget->deleteLater();
    return true;
  }
  return false;
}

void QtWindowSystem::showNative(OpenWindow& window) {
  // Shown active, so that its first control has the keyboard focus.
  TopLevelWindow* widget = widgetOf(window);
  widget->show();
  widget->activateWindow();
}

void QtWindowSystem::destroyNative(OpenWindow& window) {
  if (TopLevelWindow* widget = widgetOf(window)) {
    widget->hide();
    widget->deleteLater();
  }
}

void QtWindowSystem::enableNative(OpenWindow& window, bool enabled) {
  if (TopLevelWindow* widget = widgetOf(window)) widget->setEnabled(enabled);
}

bool QtWindowSystem::isNativeMinimized(const OpenWindow& window) const {
  const TopLevelWindow* widget = widgetOf(window);
  return widget != nullptr && widget->isMinimized();
}

void QtWindowSystem::restoreNative(OpenWindow& window) {
  if (TopLevelWindow* widget = widgetOf(window)) widget->showNormal();
}

void QtWindowSystem::raiseNative(OpenWindow& window) {
  TopLevelWindow* widget = widgetOf(window);
  if (widget == nullptr) return;
  // A message box the window shows comes forward instead.
  QWidget* front = QApplication::activeModalWidget();
  if (front == nullptr || !front->isVisible()) front = widget;
  front->raise();
  front->activateWindow();
}

void QtWindowSystem::runNestedLoop(WindowKey key) {
  // Until the widget is gone: its deletion, asked for at its closing, runs
  // in this loop, after the others were enabled again.
  const QPointer<TopLevelWindow> widget = window(key);
  if (widget == nullptr) return;
  QEventLoop loop;
  QObject::connect(widget.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
  loop.exec();
}

void QtWindowSystem::runNativeLoop() {
  QEventLoop loop;
  mainLoop_ = &loop;
  if (!openWindows().empty()) loop.exec();
  mainLoop_ = nullptr;
  // The last window asked to be deleted; let it go now.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void QtWindowSystem::quitNativeLoop() {
  if (mainLoop_ != nullptr) mainLoop_->quit();
}

std::string QtWindowSystem::readNative(OpenWindow& window, const ControlDefinition& box) {
  return toUtf8(widgetOf(window)->editBoxText(toQString(box.name)).value_or(QString()));
}

void QtWindowSystem::writeNative(OpenWindow& window, const ControlDefinition& box,
                                 std::string_view text) {
  widgetOf(window)->setEditBoxText(toQString(box.name), toQString(text));
}

void QtWindowSystem::showNativeMessage(OpenWindow* owner, std::string_view text,
                                       std::string_view title) {
  QMessageBox box(owner != nullptr ? widgetOf(*owner) : nullptr);
  box.setWindowTitle(toQString(title));
  box.setTextFormat(Qt::PlainText);
  box.setText(toQString(text));
  box.setIcon(QMessageBox::NoIcon);
  addOkButton(box);
  // No window of the program takes input while the box is shown.
  box.setWindowModality(Qt::ApplicationModal);
  // An owner disabled by a modal window would disable its box as well.
  box.setEnabled(true);
  box.exec();
}

void QtWindowSystem::focusNative(OpenWindow& window, const ControlDefinition& control,
                                 bool selectText) {
  QWidget* widget = widgetOf(window)->controlWidget(control);
  if (widget == nullptr) return;
  widget->setFocus(Qt::OtherFocusReason);
  if (auto* line = qobject_cast<QLineEdit*>(widget); line != nullptr && selectText) {
    line->selectAll();
  }
}

const ControlDefinition* QtWindowSystem::nativeFocus(const OpenWindow& window) const {
  const TopLevelWindow* widget = widgetOf(window);
  const ControlDefinition* own =
      widget != nullptr ? widget->controlOf(widget->focusWidget()) : nullptr;
  return own != nullptr ? findControl(*window.definition, own->name) : nullptr;
}

void QtWindowSystem::fatal(std::string_view message) { fatalError(message); }

}  // namespace orvandel
