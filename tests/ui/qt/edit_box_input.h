// SPDX-License-Identifier: MIT
// The edit boxes of every window as a test reaches them: the widget that
// takes their mouse and drop events, and their text as the program reads it.
#pragma once

#include <string>
#include <vector>

#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QString>

#include "ui/model/window_definition.h"
#include "ui/shell/window_catalog.h"
#include "ui/qt/client_area.h"
#include "ui/qt/top_level_window.h"

namespace orvandel::testing {

struct EditBoxRef {
  WindowKey window;
  std::string name;
  bool typable;  // enabled and not read-only
};

inline std::vector<EditBoxRef> everyEditBox() {
  std::vector<EditBoxRef> boxes;
  for (WindowKey key : kAllWindowKeys) {
    for (const ControlDefinition& control : windowDefinition(key).controls) {
      if (control.kind != ControlKind::EditBox) continue;
      boxes.push_back({key, std::string(control.name), control.enabled && !control.readOnly});
    }
  }
  return boxes;
}

inline QWidget* editBoxWidget(TopLevelWindow* window, const std::string& name) {
  return window->clientArea()->findChild<QWidget*>(QString::fromStdString(name),
                                                   Qt::FindDirectChildrenOnly);
}

// A multi-line box takes the mouse and drops in its viewport.
inline QWidget* inputTarget(QWidget* box) {
  if (auto* area = qobject_cast<QAbstractScrollArea*>(box)) return area->viewport();
  return box;
}

inline QString boxText(TopLevelWindow* window, const std::string& name) {
  return window->editBoxText(QString::fromStdString(name)).value_or(QString());
}

inline std::string describe(const EditBoxRef& box) {
  return std::string(windowKeyName(box.window)) + " " + box.name;
}

}  // namespace orvandel::testing
