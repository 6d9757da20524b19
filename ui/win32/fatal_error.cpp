// SPDX-License-Identifier: MIT
#include "ui/win32/fatal_error.h"

#include <windows.h>

#include <string>

#include "ui/win32/message_box.h"

namespace orvandel::win32 {

// Shows the message in a modal box, so the process ends only after the user has closed it.
void fatalError(std::string_view message) {
  std::string text = "运行时出错!\r\n\r\n错误信息：";
  text += message;
  text += "\r\n";
  messageBox(nullptr, text, "错误", MB_ICONERROR);
  ExitProcess(static_cast<UINT>(-1));
}

}  // namespace orvandel::win32
