// A tab control whose pages are layouts of the form's own controls. Ctrl+Tab and Ctrl+Shift+Tab move between the
// tabs from anywhere in the form.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/pages.h"

namespace ui {

class Tabs : public CellControl {
 public:
  explicit Tabs(Window& parent);
  ~Tabs() override;

  // Returns the page's number, which stays its number while tabs are hidden.
  int Add(std::wstring_view caption, Box page);
  int Count() const { return stack_.Count(); }
  int Selected() const { return stack_.Current(); }
  void Select(int page);
  void SetCaption(int page, std::wstring_view caption);
  // A hidden tab keeps its page, which can be shown again; the selection moves off it.
  void ShowTab(int page, bool shown);
  bool TabShown(int page) const { return shown_[page]; }
  // See PageStack::ShowControl.
  void ShowControl(Control& control, bool visible) { stack_.ShowControl(control, visible); }
  // After the user chose another tab.
  std::function<void()> OnChange;

  SIZE Preferred() const override;
  bool FillsWidth() const override { return true; }
  bool FillsHeight() const override { return true; }
  // Moves by `step` visible tabs, round; true when it took the key from the focused window.
  bool Step(int step);
  // Whether Ctrl+Tab from this window belongs to these tabs rather than to other ones of the form.
  bool Owns(HWND focus) const;

 protected:
  void PlaceContents(const RECT& cell, const RECT& kept) override;
  std::optional<LRESULT> OnNotify(NMHDR& header) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // Position of a page among the visible tabs; -1 when hidden.
  int TabOf(int page) const;
  void Choose(int page, bool byUser);
  void PaintPage();

  PageStack stack_;
  std::vector<std::wstring> captions_;
  std::vector<bool> shown_;
};

}  // namespace ui
