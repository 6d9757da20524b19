// SPDX-License-Identifier: MIT
// Each edit box's accessible name is its caption label. The default rule
// names an edit box after the window before it in z-order, which here is
// another box or a picture; the dynamic-annotation interface of Microsoft
// Active Accessibility (IAccPropServices) sets the name instead.
#pragma once

#include <windows.h>

#include <string_view>

namespace orvandel::win32 {

// False when the system offers no annotation service.
bool setAccessibleName(HWND control, std::string_view name);

}  // namespace orvandel::win32
