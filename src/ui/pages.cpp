#include "ui/pages.h"

#include <algorithm>

namespace ui {
namespace {

bool HasVisibleStyle(HWND hwnd) { return ::GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE; }

// Sets or clears the style bit alone, without showing, hiding or painting anything.
void MarkVisible(HWND hwnd, bool visible) {
  const LONG style = ::GetWindowLongW(hwnd, GWL_STYLE);
  ::SetWindowLongW(hwnd, GWL_STYLE, visible ? style | WS_VISIBLE : style & ~WS_VISIBLE);
}

// Each control of a page, with the sides of its splitters.
void EachOf(const Box& page, const std::function<void(Control&)>& visit) {
  page.ForEachControl([&](Control& control) { CellControl::WithParts(control, visit); });
}

}  // namespace

int PageStack::Add(Box page) {
  pages_.push_back(std::move(page));
  if (current_ < 0) current_ = 0;
  Apply();
  return Count() - 1;
}

void PageStack::Select(int page) {
  if (page < 0 || page >= Count()) return;
  current_ = page;
  Apply();
}

void PageStack::SetShown(bool shown) {
  if (shown_ == shown) return;
  shown_ = shown;
  Apply();
}

bool PageStack::OnPage(int page, const Control& control) const {
  bool found = false;
  EachOf(pages_[page], [&](Control& each) { found = found || &each == &control; });
  return found;
}

bool PageStack::Shows(HWND window) const {
  bool found = false;
  if (shown_ && current_ >= 0) {
    EachOf(pages_[current_], [&](Control& control) {
      found = found || control.Handle() == window || ::IsChild(control.Handle(), window);
    });
  }
  return found;
}

void PageStack::ShowControl(Control& control, bool visible) {
  if (shown_ && current_ >= 0 && OnPage(current_, control)) {
    control.Show(visible);
  } else {
    control.Show(false);
    if (visible) {
      held_.insert(&control);
    } else {
      held_.erase(&control);
    }
  }
  if (bounds_) Place(*bounds_);
}

void PageStack::Apply() {
  const HWND focus = ::GetFocus();
  bool focusHidden = false;
  for (int page = 0; page < Count(); ++page) {
    if (shown_ && page == current_) continue;
    EachOf(pages_[page], [&](Control& control) {
      if (!HasVisibleStyle(control.Handle())) return;
      focusHidden = focusHidden || control.Handle() == focus || ::IsChild(control.Handle(), focus);
      held_.insert(&control);
      control.Show(false);
    });
  }
  if (!shown_ || current_ < 0) return;
  HWND first = nullptr;
  EachOf(pages_[current_], [&](Control& control) {
    if (held_.erase(&control)) control.Show(true);
    const LONG style = ::GetWindowLongW(control.Handle(), GWL_STYLE);
    if (!first && (style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED)) first = control.Handle();
  });
  if (bounds_) Place(*bounds_);
  // The focus does not stay on a control that went away with its page.
  if (focusHidden && first) ::SetFocus(first);
}

SIZE PageStack::Preferred() const {
  SIZE largest{0, 0};
  for (const Box& page : pages_) {
    std::vector<HWND> marked;
    EachOf(page, [&](Control& control) {
      if (held_.count(&control)) marked.push_back(control.Handle());
    });
    for (HWND hwnd : marked) MarkVisible(hwnd, true);
    const SIZE size = page.Preferred();
    for (HWND hwnd : marked) MarkVisible(hwnd, false);
    largest = {std::max(largest.cx, size.cx), std::max(largest.cy, size.cy)};
  }
  return largest;
}

void PageStack::Place(const RECT& bounds) {
  bounds_ = bounds;
  if (shown_ && current_ >= 0) pages_[current_].Place(bounds);
}

Pages::Pages(Window& parent) : CellControl(parent) {
  CreateOwn(L"TolvanePages", WS_CHILD | WS_VISIBLE, 0, parent.Handle(), {});
}

void Pages::Select(int page) { stack_.Select(page); }

LRESULT Pages::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A stack on a page of another stack goes with its page.
  if (message == WM_SHOWWINDOW && lParam == 0) stack_.SetShown(wParam != 0);
  return CellControl::WindowProc(message, wParam, lParam);
}

}  // namespace ui
