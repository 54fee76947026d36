// A small window with a status line, a bar and a Cancel button, shown while the stub works; it serves this thread's
// messages whenever it is told the progress.
#pragma once

#include <stop_token>
#include <string_view>

#include "platform/win.h"

class ProgressWindow {
 public:
  ProgressWindow(std::wstring_view caption, std::wstring_view status);
  ~ProgressWindow();
  ProgressWindow(const ProgressWindow&) = delete;
  HWND Handle() const { return window_; }
  void Show(int percent);
  std::stop_token Stop() const { return stop_.get_token(); }

 private:
  static INT_PTR CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  HWND window_ = nullptr;
  std::stop_source stop_;
};

// The stub's one message box.
int Say(HWND owner, std::wstring_view text, UINT flags);
