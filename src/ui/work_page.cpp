#include "ui/work_page.h"

#include <algorithm>

#include "ui/app.h"
#include "ui/layout.h"

namespace ui {

WorkPage::WorkPage(Form& form, Tabs& tabs, Button& close)
    : form_(form), tabs_(tabs), close_(close), lblStatus_(form, {}, 400), pbWork_(form), btnCancel_(form) {
  btnCancel_.OnClick = [this] { stop_.request_stop(); };
}

void WorkPage::Add() {
  page_ = tabs_.Add({}, Column({Gap{}, lblStatus_, pbWork_, Gap{}, Row({Gap{}, btnCancel_})}));
  tabs_.ShowTab(page_, false);
}

void WorkPage::SetTexts(std::wstring_view status, std::wstring_view cancel) {
  lblStatus_.SetText(status);
  btnCancel_.SetText(cancel);
}

void WorkPage::MatchWidth(std::initializer_list<Button*> actions) {
  long width = 0;
  for (const Button* action : actions) width = std::max(width, action->Preferred().cx);
  for (Button* action : actions) action->minimumWidth = width;
  btnCancel_.minimumWidth = width;
}

void WorkPage::Begin(std::wstring_view caption, std::wstring_view status) {
  busy_ = true;
  stop_ = std::stop_source();
  lblStatus_.SetText(status);
  pbWork_.SetPercent(0);
  tabs_.SetCaption(page_, caption);
  tabs_.ShowTab(page_, true);
  tabs_.Select(page_);
  for (int page = 0; page < tabs_.Count(); ++page) {
    if (page != page_) tabs_.ShowTab(page, false);
  }
  close_.Enable(false);
  form_.SetCancelButton(btnCancel_);
  btnCancel_.Focus();
}

void WorkPage::End(int page) {
  for (int other = 0; other < tabs_.Count(); ++other) {
    if (other != page_) tabs_.ShowTab(other, true);
  }
  tabs_.Select(page);
  tabs_.ShowTab(page_, false);
  close_.Enable(true);
  form_.SetCancelButton(close_);
  busy_ = false;
}

void WorkPage::Show(int percent) {
  pbWork_.SetPercent(percent);
  if (!ProcessMessages()) stop_.request_stop();
}

bool WorkPage::QueryClose() {
  if (!busy_) return true;
  closeAfterWork_ = true;
  stop_.request_stop();
  return false;
}

}  // namespace ui
