// SPDX-License-Identifier: MIT
#include <initguid.h>  // defines the GUIDs of oleacc.h in this file

#include "ui/win32/accessible_names.h"

#include <oleacc.h>

#include <string>

#include "ui/win32/wide_text.h"

namespace orvandel::win32 {

// Names a control for assistive technology through one COM service object, made on the first call
// and shared by later ones. COM must be initialised on the calling thread before that first call:
// a failed creation is kept as null, and every later call then returns false.
bool setAccessibleName(HWND control, std::string_view name) {
  static IAccPropServices* services = [] {
    IAccPropServices* s = nullptr;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices, reinterpret_cast<void**>(&s)))) {
      return static_cast<IAccPropServices*>(nullptr);
    }
    return s;
  }();
  if (!services) return false;
  const std::wstring wide = wideText(name);
  return SUCCEEDED(services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                            PROPID_ACC_NAME, wide.c_str()));
}

}  // namespace orvandel::win32
