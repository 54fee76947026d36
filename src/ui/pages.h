// Pages: layouts of the form's controls of which one is shown at a time, as in a wizard or a notebook. The controls
// stay children of the form; a page that is not shown has its controls hidden.
#pragma once

#include <optional>
#include <set>
#include <vector>

#include "ui/cell.h"
#include "ui/layout.h"

namespace ui {

// What a page stack and a tab control share: which page is shown, and whose controls are held hidden.
class PageStack {
 public:
  int Add(Box page);
  int Count() const { return static_cast<int>(pages_.size()); }
  int Current() const { return current_; }
  // Shows the page's controls, hides the others', and places it where the last Place put the stack.
  void Select(int page);
  // Shows or hides the whole stack, as its own window is shown or hidden.
  void SetShown(bool shown);
  SIZE Preferred() const;
  void Place(const RECT& bounds);
  // For a control of a page: a control of a page that is not shown appears when its page does.
  void ShowControl(Control& control, bool visible);
  // Whether the window is, or lies inside, a control of the page that is shown.
  bool Shows(HWND window) const;

 private:
  bool OnPage(int page, const Control& control) const;
  void Apply();

  std::vector<Box> pages_;
  int current_ = -1;
  bool shown_ = true;
  std::optional<RECT> bounds_;
  // Controls that the program shows but that wait for their page; the layout counts them as shown when it measures.
  std::set<Control*> held_;
};

// A stack of pages in a layout cell; the program's buttons move between them.
class Pages : public CellControl {
 public:
  explicit Pages(Window& parent);
  int Add(Box page) { return stack_.Add(std::move(page)); }
  int Count() const { return stack_.Count(); }
  int Current() const { return stack_.Current(); }
  void Select(int page);
  void ShowControl(Control& control, bool visible) { stack_.ShowControl(control, visible); }
  SIZE Preferred() const override { return stack_.Preferred(); }
  bool FillsWidth() const override { return true; }
  bool FillsHeight() const override { return true; }

 protected:
  RECT Claim(const RECT& cell) override { return Nothing(cell); }
  void PlaceContents(const RECT& cell, const RECT&) override { stack_.Place(cell); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  PageStack stack_;
};

}  // namespace ui
