#include "instance.h"

#include "platform/win.h"

namespace lumora {

bool HandOverToRunningInstance() {
  const HWND running = ::FindWindowW(kWindowClass, nullptr);
  if (!running) return false;
  ::PostMessageW(running, kShowMessage, 0, 0);
  return true;
}

}  // namespace lumora
