#include "progress.h"

#include <commctrl.h>

#include <string>

#include "platform/messages.h"
#include "resources.h"

ProgressWindow::ProgressWindow(std::wstring_view caption, std::wstring_view status) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_PROGRESS_CLASS};
  ::InitCommonControlsEx(&controls);
  window_ = ::CreateDialogParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kProgressDialog), nullptr, Proc,
                                 reinterpret_cast<LPARAM>(this));
  if (!window_) return;
  ::SetWindowTextW(window_, std::wstring(caption).c_str());
  ::SetDlgItemTextW(window_, kStatusText, std::wstring(status).c_str());
  ::SendMessageW(window_, WM_SETICON, ICON_BIG,
                 reinterpret_cast<LPARAM>(::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1))));
  ::ShowWindow(window_, SW_SHOW);
}

ProgressWindow::~ProgressWindow() {
  if (window_) ::DestroyWindow(window_);
}

void ProgressWindow::Show(int percent) {
  if (window_) ::SendDlgItemMessageW(window_, kProgressBar, PBM_SETPOS, percent, 0);
  if (!platform::ServeMessages(window_)) stop_.request_stop();
}

INT_PTR CALLBACK ProgressWindow::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    ::SetWindowLongPtrW(window, DWLP_USER, lParam);
    return TRUE;
  }
  auto* self = reinterpret_cast<ProgressWindow*>(::GetWindowLongPtrW(window, DWLP_USER));
  if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL && self) {
    self->stop_.request_stop();
    ::EnableWindow(::GetDlgItem(window, IDCANCEL), FALSE);
    return TRUE;
  }
  return FALSE;
}

int Say(HWND owner, std::wstring_view text, UINT flags) {
  return ::MessageBoxW(owner, std::wstring(text).c_str(), L"Tolvane", flags | MB_SETFOREGROUND);
}
