// SPDX-License-Identifier: MIT
#pragma once

class QMessageBox;
class QPushButton;

namespace orvandel {

// Gives a message box its one button: "确定" on every install, whether or
// not Qt's own translations are there, and without the icon that some
// styles put on dialog buttons. Enter and Esc both press it.
QPushButton* addOkButton(QMessageBox& box);

}  // namespace orvandel
