// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <map>
#include <optional>

#include <QMargins>
#include <QString>
#include <QWidget>

#include "ui/binding/window_rules.h"
#include "ui/model/window_definition.h"

class QMenuBar;

namespace orvandel {

class ClientArea;
class QtWindowSystem;

// The native window of one open WindowDefinition: title, icon, fixed frame
// with minimize and close, the menu bar, the client area and its controls.
// Its OUTER size, frame and title bar included, and its position are the
// placement's. Keys, Tab steps, activations and close requests go to the
// window rules of the binding.
class TopLevelWindow final : public QWidget {
 public:
  // `modal` windows are dialogs for the window manager: no taskbar entry of
  // their own. `onCloseRequest` decides a close request: true when the
  // window goes.
  TopLevelWindow(const WindowDefinition& definition, const Placement& placement,
                 QtWindowSystem& system, bool modal, std::function<bool()> onCloseRequest);

  const WindowDefinition& definition() const { return definition_; }
  ClientArea* clientArea() const { return clientArea_; }
  QMenuBar* menuBar() const { return menuBar_; }

  // The text of an edit box, or nothing when the window has no such box.
  std::optional<QString> editBoxText(const QString& name) const;
  bool setEditBoxText(const QString& name, const QString& text);
  // The widget of a control, and the control of a widget (null for none).
  QWidget* controlWidget(const ControlDefinition& control) const;
  const ControlDefinition* controlOf(const QWidget* widget) const;

  // Whether the frame around the window is known, or guessed from the
  // window before; and the frame the window manager said it will put
  // around it, told before it is shown, so that the first window too opens
  // at its final outer size at once.
  bool frameKnown() const { return !frameMarginsOrGuess().isNull(); }
  void expectFrame(QMargins frame);

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void buildMenu(WindowOperations& ui);
  void buildControls(WindowOperations& ui);
  void applyOuterGeometry();
  void activated();
  void releaseMenuBarKeyboardLater();
  void releaseMenuBarKeyboard();
  QMargins frameMarginsOrGuess() const;
  QRect clientFrameRect() const;

  const WindowDefinition& definition_;
  Placement placement_;
  QtWindowSystem& system_;
  std::function<bool()> onCloseRequest_;
  QMenuBar* menuBar_ = nullptr;
  ClientArea* clientArea_ = nullptr;
  std::map<QString, QWidget*> editBoxes_;
  std::map<const ControlDefinition*, QWidget*> widgets_;
  // The frame margins the window manager had reported when the size was last
  // set; a change means the frame arrived and the size must be set again.
  std::optional<QMargins> appliedMargins_;
  // Placed by an expected frame that the toolkit had not read yet.
  bool placeAgainWithFrame_ = false;
};

}  // namespace orvandel
