// SPDX-License-Identifier: MIT
#include "ui/qt/multi_line_edit_box.h"

#include <QKeyEvent>
#include <QTextOption>

#include "ui/qt/classic_colours.h"
#include "ui/qt/font_faces.h"
#include "ui/qt/qt_text.h"

namespace orvandel {

MultiLineEditBox::MultiLineEditBox(const ControlDefinition& definition, QWidget* parent)
    : QPlainTextEdit(parent) {
  // WinPanel is the classic 2-pixel edge, drawn by qDrawWinPanel in any style.
  setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  setPalette(editBoxPalette(definition.background));
  setFont(fontFor(definition.font));
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // Chinese text has no spaces: break between any two characters if need be.
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setTabChangesFocus(true);
  setReadOnly(definition.readOnly);
  document()->setDocumentMargin(1);
  QTextOption option = document()->defaultTextOption();
  option.setAlignment(definition.alignment == TextAlignment::Centre ? Qt::AlignHCenter
                                                                    : Qt::AlignLeft);
  document()->setDefaultTextOption(option);
  setBoxText(toQString(definition.text));
}

QString MultiLineEditBox::boxText() const {
  return toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void MultiLineEditBox::setBoxText(const QString& text) {
  QString lines = text;
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  setPlainText(lines);
}

void MultiLineEditBox::keyPressEvent(QKeyEvent* event) {
  // Tab never enters the text, not even where the box is the window's only
  // tab stop and the focus has nowhere else to go.
  if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
    event->ignore();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

}  // namespace orvandel
