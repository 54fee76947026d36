#include "ui/form_host.h"

#include "ui/form.h"

namespace ui {

FormHost::FormHost(Window& parent, Form& form) : CellControl(parent), form_(form) {
  CreateOwn(L"TolvaneFormHost", WS_CHILD | WS_VISIBLE, 0, parent.Handle(), {});
  Measure();
  form_.ShowModeless(SW_SHOWNA);
}

void FormHost::Measure() {
  // An embedded form fits itself to its layout, with no frame around it.
  form_.FitToContent();
  RECT size{};
  ::GetWindowRect(form_.Handle(), &size);
  wanted_ = {size.right - size.left, size.bottom - size.top};
  Replace();
}

void FormHost::PlaceContents(const RECT& cell, const RECT&) {
  ::SetWindowPos(form_.Handle(), nullptr, cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT FormHost::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Pages and tabs show and hide the host; the form goes with it.
  if (message == WM_SHOWWINDOW && lParam == 0) ::ShowWindow(form_.Handle(), wParam ? SW_SHOWNA : SW_HIDE);
  return CellControl::WindowProc(message, wParam, lParam);
}

}  // namespace ui
