// SPDX-License-Identifier: MIT
#include "ui/qt/control_builder.h"

#include <QLabel>
#include <QPushButton>

#include "ui/model/caption_pairing.h"
#include "ui/qt/classic_colours.h"
#include "ui/qt/font_faces.h"
#include "ui/qt/multi_line_edit_box.h"
#include "ui/qt/picture_box.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/single_line_edit_box.h"

namespace orvandel {

namespace {

// Creates the Qt widget for a control definition. buildControl picks the builder for the control's
// kind; the builder sets what is particular to that kind, and buildControl then applies the name,
// geometry and enabled state common to them. The widgets are owned by the client area, their Qt
// parent.
QWidget* buildEditBox(const WindowDefinition& window, const ControlDefinition& control,
                      QWidget* parent) {
  QWidget* box = control.multiLine ? static_cast<QWidget*>(new MultiLineEditBox(control, parent))
                                   : static_cast<QWidget*>(new SingleLineEditBox(control, parent));
  // A box without a caption is the whole window's, as in the read-me window.
  const ControlDefinition* caption = captionLabelOf(window, control);
  box->setAccessibleName(toQString(caption != nullptr ? caption->text : window.title));
  return box;
}

QWidget* buildLabel(const ControlDefinition& control, QWidget* parent) {
  auto* label = new QLabel(toQString(control.text), parent);
  // By default QLabel guesses whether a text is rich text; this shows characters such as < and &
  // as they stand.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(false);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  label->setMargin(0);
  label->setIndent(0);
  label->setFont(fontFor(control.font));
  // Opaque in the face colour, as the palette's Window role holds it.
  label->setPalette(labelPalette(control));
  // Without it a label paints no background, and the Window colour of its palette would not show.
  label->setAutoFillBackground(true);
  return label;
}

QWidget* buildButton(const ControlDefinition& control, QWidget* parent, WindowOperations& ui) {
  auto* button = new QPushButton(toQString(control.text), parent);
  button->setFont(fontFor(control.font));
  // Enter presses no button anywhere in the program.
  button->setAutoDefault(false);
  button->setDefault(false);
  // A button without a routine stays unconnected, and clicking it does nothing.
  if (WindowRoutine handler = control.onClick) {
    // The routine is copied into the connection but `ui` is held by reference, so it must outlive
    // the button. With the button as context, the connection ends when the button is destroyed.
    QObject::connect(button, &QPushButton::clicked, button, [handler, &ui] { handler(ui); });
  }
  return button;
}

QWidget* buildPictureBox(const ControlDefinition& control, QWidget* parent) {
  auto* box = new PictureBox(control, parent);
  // The picture is optional; without one the box gets no description.
  if (control.picture != nullptr)
    box->setAccessibleDescription(toQString(control.picture->description));
  return box;
}

}  // namespace

QWidget* buildControl(const WindowDefinition& window, const ControlDefinition& control,
                      QWidget* clientArea, WindowOperations& ui) {
  QWidget* widget = nullptr;
  switch (control.kind) {
    case ControlKind::EditBox: widget = buildEditBox(window, control, clientArea); break;
    case ControlKind::Label: widget = buildLabel(control, clientArea); break;
    case ControlKind::Button: widget = buildButton(control, clientArea, ui); break;
    case ControlKind::PictureBox: widget = buildPictureBox(control, clientArea); break;
  }
  // Reached with null when the kind matches no case; callers have to expect a null result.
  if (widget == nullptr) return nullptr;
  widget->setObjectName(toQString(control.name));
  // Left and top count from the client area's top-left corner, as for any child widget.
  widget->setGeometry(control.left, control.top, control.width, control.height);
  widget->setEnabled(control.enabled);
  return widget;
}

}  // namespace orvandel
