// SPDX-License-Identifier: MIT
#include "ui/qt/qt_window_system.h"

#include <algorithm>
#include <set>

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QWindow>

#include "ui/qt/application_look.h"
#include "ui/qt/fatal_error.h"
#include "ui/qt/frame_extents.h"
#include "ui/qt/lost_native_window.h"
#include "ui/qt/ok_button.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/top_level_window.h"

namespace orvandel {

namespace {

// What the toolkit would refuse: a window or control without area, and
// controls that could not be told apart by name.
bool buildable(const WindowDefinition& definition) {
  if (definition.width <= 0 || definition.height <= 0) return false;
  std::set<std::string_view> names;
  for (const ControlDefinition& control : definition.controls) {
    if (control.name.empty() || control.width < 0 || control.height < 0) return false;
    if (!names.insert(control.name).second) return false;
  }
  return true;
}

void bringToFront(TopLevelWindow& widget) {
  if (widget.isMinimized()) widget.showNormal();
  widget.raise();
  widget.activateWindow();
}

}  // namespace

QtWindowSystem::QtWindowSystem(WindowLookup lookup) : lookup_(std::move(lookup)) {
  installApplicationLook();
  watchForLostNativeWindows();
}

QtWindowSystem::~QtWindowSystem() {
  std::vector<std::unique_ptr<Instance>> open = std::move(open_);
  for (auto& instance : open) delete instance->widget.data();
}

QtWindowSystem::Instance* QtWindowSystem::find(WindowKey key) const {
  for (const auto& instance : open_) {
    if (instance->key == key) return instance.get();
  }
  return nullptr;
}

TopLevelWindow* QtWindowSystem::window(WindowKey key) const {
  const Instance* instance = find(key);
  return instance != nullptr ? instance->widget.data() : nullptr;
}

TopLevelWindow* QtWindowSystem::create(WindowKey key, bool modal) {
  const WindowDefinition& definition = lookup_(key);
  if (!buildable(definition)) return nullptr;
  auto* widget = new TopLevelWindow(definition, *this, modal, [this, key] { closing(key); });
  widget->winId();
  if (widget->windowHandle() == nullptr) {
    delete widget;
    return nullptr;
  }
  // A modal window belongs to the window that opened it (the last one open):
  // no taskbar entry of its own, and the window manager keeps it above.
  if (modal && !open_.empty()) {
    if (TopLevelWindow* owner = open_.back()->widget; owner != nullptr) {
      owner->winId();
      widget->windowHandle()->setTransientParent(owner->windowHandle());
    }
  }
  // The first window asks for its frame; the others take the first one's.
  if (!widget->frameKnown()) widget->expectFrame(askedFrameExtents(*widget->windowHandle()));
  auto instance = std::make_unique<Instance>();
  instance->key = key;
  instance->widget = widget;
  open_.push_back(std::move(instance));
  widget->show();
  return widget;
}

bool QtWindowSystem::openWindow(WindowKey key) {
  if (TopLevelWindow* open = window(key)) {
    bringToFront(*open);
    return true;
  }
  return create(key, false) != nullptr;
}

bool QtWindowSystem::openModal(WindowKey key) {
  if (TopLevelWindow* open = window(key)) {
    bringToFront(*open);
    return true;
  }
  QPointer<TopLevelWindow> widget = create(key, true);
  if (widget == nullptr) return false;
  Instance* instance = find(key);
  for (const auto& other : open_) {
    if (other.get() == instance || other->widget == nullptr) continue;
    instance->disabled.emplace_back(other->key, other->widget->isEnabled());
    other->widget->setEnabled(false);
  }
  QEventLoop loop;
  QObject::connect(widget.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
  if (widget != nullptr) loop.exec();
  return true;
}

void QtWindowSystem::closing(WindowKey key) {
  const auto it = std::find_if(open_.begin(), open_.end(),
                               [key](const auto& instance) { return instance->key == key; });
  if (it == open_.end()) return;
  // The others come back before the closing window goes.
  for (const auto& [other, wasEnabled] : (*it)->disabled) {
    if (TopLevelWindow* widget = window(other)) widget->setEnabled(wasEnabled);
  }
  open_.erase(it);
  if (open_.empty() && mainLoop_ != nullptr) mainLoop_->quit();
}

void QtWindowSystem::runEventLoop() {
  if (open_.empty()) return;
  QEventLoop loop;
  mainLoop_ = &loop;
  loop.exec();
  mainLoop_ = nullptr;
  // The last window asked to be deleted; let it go now.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TopLevelWindow& QtWindowSystem::openWindowOrDie(WindowKey key) {
  TopLevelWindow* widget = window(key);
  if (widget == nullptr) fatalError(kWindowNotLoaded);
  return *widget;
}

std::string QtWindowSystem::readText(WindowKey window, std::string_view control) {
  const std::optional<QString> text = openWindowOrDie(window).editBoxText(toQString(control));
  if (!text) fatalError(kWindowNotLoaded);
  return toUtf8(*text);
}

void QtWindowSystem::writeText(WindowKey window, std::string_view control, std::string_view text) {
  if (!openWindowOrDie(window).setEditBoxText(toQString(control), toQString(text))) {
    fatalError(kWindowNotLoaded);
  }
}

void QtWindowSystem::showMessage(std::string_view text, std::string_view title, WindowKey owner) {
  QMessageBox box(window(owner));
  box.setWindowTitle(toQString(title.empty() ? kDefaultMessageTitle : title));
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

}  // namespace orvandel
