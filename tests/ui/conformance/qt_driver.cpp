// SPDX-License-Identifier: MIT
// The conformance driver of the Qt binding, in the binding's own process:
// offscreen, with the screen of the run given by the platform's
// configuration file, or on Xvfb with a window manager. Keys and clicks go
// through Qt Test to the focused widget (on X, a click on a window in view
// goes through the X server, and iconifying and bringing back a window
// through the window manager); everything is read from the widgets. The
// colour scheme is the GTK theme the run names. The device pixel ratio the binding runs at is the
// screen's; a row for another screen is skipped in this run and taken by the run for its screen.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <map>
#include <thread>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <xcb/xcb.h>

#include "tests/ui/conformance/conformance_driver.h"
#include "tests/ui/conformance/person_thread.h"
#include "ui/qt/classic_colours.h"
#include "ui/qt/multi_line_edit_box.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/qt_window_system.h"
#include "ui/qt/top_level_window.h"

namespace orvandel::conformance {
namespace {

Qt::Key qtKeyOf(Key key) {
  switch (key) {
    case Key::Escape: return Qt::Key_Escape;
    case Key::Tab: return Qt::Key_Tab;
    case Key::Enter: return Qt::Key_Return;
    case Key::Space: return Qt::Key_Space;
    case Key::Backspace: return Qt::Key_Backspace;
    case Key::Other: return Qt::Key_A;
  }
  return Qt::Key_A;
}

Qt::KeyboardModifiers qtModifiersOf(KeyModifiers modifiers) {
  Qt::KeyboardModifiers held;
  if (modifiers.shift) held |= Qt::ShiftModifier;
  if (modifiers.control) held |= Qt::ControlModifier;
  if (modifiers.alt) held |= Qt::AltModifier;
  return held;
}

unsigned hex(const QColor& colour) { return colour.rgb() & 0xFFFFFFU; }

QMessageBox* shownBox() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible()) {
      return box;
    }
  }
  return nullptr;
}

xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
      nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

// A request to the window manager about `window`, sent to the root window
// as a pager sends it.
void askWindowManager(const QWindow& window, const char* request, uint32_t argument) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr) return;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = static_cast<xcb_window_t>(window.winId());
  message.type = atomNamed(connection, request);
  message.data.data32[0] = argument;
  xcb_send_event(connection, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection);
}

// ICCCM: WM_CHANGE_STATE to IconicState.
void askWindowManagerToIconify(const QWindow& window) {
  constexpr uint32_t kIconicState = 3;
  askWindowManager(window, "WM_CHANGE_STATE", kIconicState);
}

// EWMH: _NET_ACTIVE_WINDOW from a pager (source 2), as a taskbar asks it.
void askWindowManagerToActivate(const QWindow& window) {
  constexpr uint32_t kFromPager = 2;
  askWindowManager(window, "_NET_ACTIVE_WINDOW", kFromPager);
}

// The ICCCM state the window manager gave the window (1 normal, 3 iconic),
// or 0 while it has given none.
uint32_t wmStateOf(const QWindow& window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr) return 0;
  const xcb_atom_t wmState = atomNamed(connection, "WM_STATE");
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection,
      xcb_get_property(connection, 0, static_cast<xcb_window_t>(window.winId()), wmState, wmState,
                       0, 1),
      nullptr);
  uint32_t state = 0;
  if (reply != nullptr && reply->format == 32 && xcb_get_property_value_length(reply) >= 4) {
    state = *static_cast<const uint32_t*>(xcb_get_property_value(reply));
  }
  std::free(reply);
  return state;
}

// What the modality and placement rows see when a window of the program is
// first exposed: its outer rectangle, and whether Qt still let the other
// windows take input while a modal one was on the screen.
class FirstExposure final : public QObject {
 public:
  std::map<QString, QRect> rects;
  std::atomic<bool> othersTookInput = false;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Expose) return false;
    auto* window = qobject_cast<QWindow*>(watched);

    if (window == nullptr || !window->isExposed()) return false;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* top = dynamic_cast<TopLevelWindow*>(widget);
      if (top == nullptr || top->windowHandle() != window || rects.contains(top->objectName())) {
        continue;
      }
      rects[top->objectName()] = top->frameGeometry();

      if (top->windowModality() == Qt::ApplicationModal &&
          QGuiApplication::modalWindow() != window) {
        othersTookInput = true;
      }
    }
    return false;
  }
};

class QtDriver final : public Driver {
 public:
  explicit QtDriver(const Setup& setup)
      : setup_(setup),
        person_(
            [](std::function<void()> task) {
              QMetaObject::invokeMethod(qApp, std::move(task), Qt::QueuedConnection);
            },
            // The window system's events (exposures, activations) come
            // through the event dispatcher, after posted calls; on X the
            // window manager answers in its own time.
            [this] { awaitWindowSystem(); }) {}

  std::optional<std::string> platformLimit(std::string_view row) const override {
    (void)row;
    // The binding reads its scheme from GTK_THEME once, when it starts: each
    // run of this driver is in one scheme (the high-contrast run names
    // HighContrastInverse, white on black).
    if (systemColours().highContrast != setup_.highContrast) {
      return setup_.highContrast ? "taken by the run in a high-contrast GTK theme"
                                 : "taken by the runs in the usual scheme";
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen->devicePixelRatio();
    const int width = qRound(screen->geometry().width() * ratio);
    const int height = qRound(screen->geometry().height() * ratio);
    const int dpi = qRound(96 * ratio);
    if (width == setup_.screen.width && height == setup_.screen.height &&
        dpi == setup_.screen.dpi) {
      return std::nullopt;
    }
    return "taken by the run on a " + std::to_string(setup_.screen.width) + " x " +
           std::to_string(setup_.screen.height) + " screen at " +
           std::to_string(setup_.screen.dpi) + " DPI; this run's is " + std::to_string(width) +
           " x " + std::to_string(height) + " at " + std::to_string(dpi);
  }

  int placementTolerance() const override {
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    return ratio == qRound(ratio) ? 0 : 1;
  }

  void run(const std::function<void()>& person) override {
    FirstExposure exposure;
    exposure_ = &exposure;
    qApp->installEventFilter(&exposure);
    ui_ = std::make_unique<QtWindowSystem>();
    std::atomic<bool> done = false;
    // The person starts once the main window is there: opening it runs the
    // event loop a little (waiting for the window manager's frame).
    ui_->openWindow(WindowKey::MainWindow);
    std::thread beside([&] {
      person();
      while (!person_.ask([&] { return !ui_->isOpen(WindowKey::MainWindow); })) {
        person_.act([&] {
          if (QMessageBox* box = shownBox()) {
            box->done(QMessageBox::Ok);
            return;
          }
          const std::vector<WindowKey> open = ui_->openWindows();
          if (!open.empty()) ui_->window(open.back())->close();
        });
      }
      person_.post([&] { done = true; });
    });
    ui_->runEventLoop();
    while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    beside.join();
    ui_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qApp->removeEventFilter(&exposure);
    exposure_ = nullptr;
  }

  void chooseMenuCommand(std::string_view command) override {
    person_.act([this, command] {
      TopLevelWindow* main = ui_->window(WindowKey::MainWindow);
      for (QAction* title : main->menuBar()->actions()) {
        for (QAction* action : title->menu()->actions()) {
          if (action->text() == toQString(command)) {
            // At once: nothing this driver posts may wait in the queue, since
            // settling runs the queue (its modal loop runs inside this call).
            action->trigger();
          }
        }
      }
    });
  }
  void typeText(std::string_view text) override {
    person_.act([text] {
      if (QWidget* target = keyTarget()) QTest::keyClicks(target, toQString(text));
    });
  }
  void press(Key key, KeyModifiers modifiers) override {
    person_.act([key, modifiers] {
      if (QWidget* target = keyTarget()) {
        QTest::keyClick(target, qtKeyOf(key), qtModifiersOf(modifiers));
      }
    });
  }
  void clickButton(WindowKey window, std::string_view button) override {
    person_.act([this, window, button] {
      QWidget* widget = controlWidget(window, button);
      QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    });
  }
  void clickWindow(WindowKey window) override {
    // What a click on its frame gives a window: the activation.
    if (!onX()) {
      person_.act([this, window] { ui_->window(window)->activateWindow(); });
      return;
    }
    // The window manager iconifies a modal window's owner with it: the
    // person brings the owner back from the taskbar, which asks the window
    // manager to activate it (_NET_ACTIVE_WINDOW from a pager).
    if (isMinimized(window)) {
      person_.act(
          [this, window] { askWindowManagerToActivate(*ui_->window(window)->windowHandle()); });
      awaitTopmostActive();
      return;
    }
    // Else a real click, in the middle of the window's client area, through
    // the X server's test extension.
    const QPoint spot = person_.ask([this, window] {
      TopLevelWindow* widget = ui_->window(window);
      return widget->mapToGlobal(widget->rect().center());
    });
    const std::string click = "xdotool mousemove --sync " + std::to_string(spot.x()) + " " +
                              std::to_string(spot.y()) + " click 1";
    EXPECT_EQ(std::system(click.c_str()), 0) << click;
    awaitTopmostActive();
  }
  void minimize(WindowKey window) override {
    if (!onX()) {
      person_.act([this, window] { ui_->window(window)->showMinimized(); });
      return;
    }
    // On X the window manager iconifies, as a pager asks it to, in its own
    // time. It takes the request for a window it manages, once it has given
    // the window a WM_STATE; then the person waits, beside the program,
    // until Qt has seen the state change. (Waiting inside the posted action
    // would run the person's later calls in its nested event loop.)
    awaitOnX([this, window] { return wmStateOf(*ui_->window(window)->windowHandle()) != 0; });
    person_.act(
        [this, window] { askWindowManagerToIconify(*ui_->window(window)->windowHandle()); });
    awaitOnX([this, window] { return ui_->window(window)->isMinimized(); });
  }
  void requestClose(WindowKey window) override {
    person_.act([this, window] { ui_->window(window)->close(); });
  }
  void dismissMessage() override {
    person_.act([] {
      if (QMessageBox* box = shownBox()) box->buttons().front()->click();
    });
  }
  bool callOpenWindow(WindowKey window) override {
    return person_.ask([this, window] { return ui_->openWindow(window); });
  }
  std::string fatalErrorOfReading(WindowKey window, std::string_view control) override {
    return person_.ask([this, window, control] {
      std::string error;
      ui_->interceptFatalErrors([&](std::string_view message) { error = message; });
      ui_->readText(window, control);
      ui_->interceptFatalErrors(nullptr);
      return error;
    });
  }
  bool isOpen(WindowKey window) override {
    return person_.ask([this, window] { return ui_->isOpen(window); });
  }
  int instancesOf(WindowKey window) override {
    return person_.ask([window] {
      int count = 0;
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        count += dynamic_cast<TopLevelWindow*>(widget) != nullptr && widget->isVisible() &&
                 widget->objectName() == toQString(windowKeyName(window));
      }
      return count;
    });
  }
  bool isEnabled(WindowKey window) override {
    return person_.ask([this, window] { return ui_->window(window)->isEnabled(); });
  }
  bool isMinimized(WindowKey window) override {
    return person_.ask([this, window] { return ui_->window(window)->isMinimized(); });
  }
  bool isActive(WindowKey window) override {
    return person_.ask([this, window] {
      TopLevelWindow* widget = ui_->window(window);
      return widget != nullptr && QApplication::activeWindow() == widget && !widget->isMinimized();
    });
  }
  std::string controlText(WindowKey window, std::string_view control) override {
    return person_.ask([this, window, control] {
      QWidget* widget = controlWidget(window, control);
      if (auto* line = qobject_cast<QLineEdit*>(widget)) return toUtf8(line->text());
      if (auto* label = qobject_cast<QLabel*>(widget)) return toUtf8(label->text());
      if (auto* button = qobject_cast<QPushButton*>(widget)) return toUtf8(button->text());
      if (auto* box = dynamic_cast<MultiLineEditBox*>(widget)) return toUtf8(box->boxText());
      return std::string();
    });
  }
  std::string focusedControl(WindowKey window) override {
    return person_.ask([this, window] {
      TopLevelWindow* widget = ui_->window(window);
      QWidget* focus = QApplication::focusWidget();
      if (widget == nullptr || focus == nullptr || focus->window() != widget) return std::string();
      const ControlDefinition* control = widget->controlOf(focus);
      return control != nullptr ? std::string(control->name) : std::string();
    });
  }
  bool focusedTextSelected(WindowKey) override {
    return person_.ask([] {
      auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      return line != nullptr && (line->text().isEmpty() || line->selectedText() == line->text());
    });
  }
  std::optional<ShownMessage> shownMessage() override {
    return person_.ask([this]() -> std::optional<ShownMessage> {
      QMessageBox* box = shownBox();
      if (box == nullptr) return std::nullopt;
      ShownMessage shown{toUtf8(box->windowTitle()), toUtf8(box->text()),
                         toUtf8(box->buttons().front()->text()), std::nullopt};
      for (WindowKey key : ui_->openWindows()) {
        if (box->parentWidget() == ui_->window(key)) shown.owner = key;
      }
      return shown;
    });
  }
  std::optional<OuterRect> outerRect(WindowKey window) override {
    return person_.ask([this, window]() -> std::optional<OuterRect> {
      const auto it = exposure_->rects.find(toQString(windowKeyName(window)));
      if (it == exposure_->rects.end()) return std::nullopt;
      // In device pixels, as the table's placements are.
      const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
      const QRect& r = it->second;
      return OuterRect{qRound(r.x() * ratio), qRound(r.y() * ratio), qRound(r.width() * ratio),
                       qRound(r.height() * ratio)};
    });
  }
  ControlColours coloursOf(WindowKey window, std::string_view control) override {
    return person_.ask([this, window, control] {
      QWidget* widget = controlWidget(window, control);
      const QPalette& palette = widget->palette();
      if (qobject_cast<QLineEdit*>(widget) != nullptr) {
        return ControlColours{hex(palette.color(QPalette::Text)),
                              hex(palette.color(QPalette::Base))};
      }
      return ControlColours{hex(palette.color(widget->foregroundRole())),
                            hex(palette.color(widget->backgroundRole()))};
    });
  }
  bool othersTookInputOnceModalVisible() override {
    return person_.ask([this] { return exposure_->othersTookInput.load(); });
  }

 private:
  // The window that should have the keyboard: the message box shown, else
  // the last window opened, unless it is minimized or disabled.
  QWidget* expectedActive() const {
    if (QMessageBox* box = shownBox()) return box;
    const std::vector<WindowKey> open = ui_ ? ui_->openWindows() : std::vector<WindowKey>();
    if (open.empty()) return nullptr;
    TopLevelWindow* top = ui_->window(open.back());
    return top != nullptr && top->isEnabled() && !top->isMinimized() ? top : nullptr;
  }

  // Until the window that should be active is (two seconds at most), then
  // whatever else the window system sent.
  void awaitWindowSystem() const {
    for (int k = 0; k < 3; ++k) QCoreApplication::processEvents();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 2000) {
      QWidget* expected = expectedActive();
      if (expected == nullptr ||
          (QApplication::activeWindow() == expected && expected->windowHandle() != nullptr &&
           expected->windowHandle()->isExposed())) {
        break;
      }
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    for (int k = 0; k < 3; ++k) QCoreApplication::processEvents();
  }

  // What the window manager brings back may have been minimized: until the
  // window on top is active, shown.
  void awaitTopmostActive() {
    awaitOnX([this] {
      const std::vector<WindowKey> open = ui_->openWindows();
      TopLevelWindow* top = open.empty() ? nullptr : ui_->window(open.back());
      return top == nullptr || (!top->isMinimized() && QApplication::activeWindow() == top);
    });
  }

  static bool onX() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

  // Asks `condition` on the user-interface thread until it holds (five
  // seconds at most): for what the window manager does in its own time.
  template <typename Condition>
  void awaitOnX(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!person_.ask(condition) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  // The focused widget, or the active window when none has the focus.
  static QWidget* keyTarget() {
    if (QWidget* focus = QApplication::focusWidget()) return focus;
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
  }

  QWidget* controlWidget(WindowKey window, std::string_view name) const {
    TopLevelWindow* widget = ui_->window(window);
    const ControlDefinition* control = findControl(windowDefinition(window), name);
    return widget != nullptr && control != nullptr ? widget->controlWidget(*control) : nullptr;
  }

  Setup setup_;
  FirstExposure* exposure_ = nullptr;
  std::unique_ptr<QtWindowSystem> ui_;
  PersonThread person_;
};

}  // namespace

std::unique_ptr<Driver> makeDriver(const Setup& setup) { return std::make_unique<QtDriver>(setup); }

}  // namespace orvandel::conformance
