// The page of a tabbed window that shows long work done on the window's own thread: a status line, a bar and
// Cancel. While the work runs this page alone is shown and takes Esc; the window's close button is held off, and
// closing the window stops the work first and closes the window once the work has ended.
#pragma once

#include <stop_token>
#include <string_view>

#include "ui/controls.h"
#include "ui/form.h"
#include "ui/tabs.h"

namespace ui {

class WorkPage {
 public:
  // Creates its controls in `form`; `close` is the form's own close button.
  WorkPage(Form& form, Tabs& tabs, Button& close);
  WorkPage(const WorkPage&) = delete;

  // Adds the page, hidden, after the window's other pages.
  void Add();
  int Page() const { return page_; }
  void SetTexts(std::wstring_view status, std::wstring_view cancel);
  // Makes the buttons of the other pages as wide as Cancel, and Cancel as wide as the widest of them.
  void MatchWidth(std::initializer_list<Button*> actions);

  // Shows this page alone, its tab named `caption`, saying `status`, with a fresh stop token.
  void Begin(std::wstring_view caption, std::wstring_view status);
  // Brings the other pages back and selects `page`.
  void End(int page);
  // The bar at `percent`; then serves the window's messages, so that Cancel and closing are heard.
  void Show(int percent);

  std::stop_token Token() const { return stop_.get_token(); }
  bool Busy() const { return busy_; }
  // Whether the window was asked to close while the work ran; the caller closes it once its messages are shown.
  bool CloseAfterWork() const { return closeAfterWork_; }
  // For the form's OnCloseQuery: true when idle; otherwise stops the work at its next step and remembers to close.
  bool QueryClose();

 private:
  Form& form_;
  Tabs& tabs_;
  Button& close_;
  Label lblStatus_;
  ProgressBar pbWork_;
  Button btnCancel_;
  int page_ = -1;
  std::stop_source stop_;
  bool busy_ = false, closeAfterWork_ = false;
};

}  // namespace ui
