// A tool bar whose buttons run actions: each shows an icon of Ostrel's set and its action's caption, tells the
// action's hint as its tooltip, and is enabled while the action may run.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/action.h"
#include "ui/cell.h"

namespace ui {

class Menu;

class ToolBar : public CellControl {
 public:
  enum class Captions { kUnder, kBeside };
  // kCheck stays pressed until clicked again; neighbouring kGroup buttons are pressed one at a time.
  enum class Kind { kPush, kCheck, kGroup };
  // Icons are `iconSize` 96-dpi pixels square.
  explicit ToolBar(Window& parent, Captions captions = Captions::kUnder, int iconSize = 24);
  ~ToolBar() override;

  void Add(Action& action, std::wstring_view icon, Kind kind = Kind::kPush);
  // A button with an arrow that opens the menu. The button itself runs the action, or, when `menuOnly`, opens the
  // menu too.
  void AddDropDown(Action& action, std::wstring_view icon, Menu& menu, bool menuOnly = false);
  void AddSeparator();

  void SetIcon(Action& action, std::wstring_view icon);
  void SetChecked(Action& action, bool checked);
  bool Checked(const Action& action) const;
  bool ButtonEnabled(const Action& action) const;
  // The button's place in the tool bar's own coordinates; empty when the action has none.
  RECT ButtonRect(const Action& action) const;

  SIZE Preferred() const override;
  bool FillsWidth() const override { return true; }

 protected:
  RECT Claim(const RECT& cell) override { return OntoEdges(cell, true, false); }

 private:
  class Notices;
  struct Tool {
    int id;
    Action* action;
    Menu* menu;
    std::wstring caption;
  };
  void AddButton(Action& action, std::wstring_view icon, BYTE style, Menu* menu);
  const Tool* Find(const Action& action) const;
  int AddImage(std::wstring_view icon);
  // From the notice window, which hears the bar's commands and notifications.
  void Clicked(int id);
  LRESULT Notified(NMHDR& header);

  int iconSize_;
  HIMAGELIST images_;
  std::vector<Tool> tools_;
  std::wstring tip_;
  std::unique_ptr<Notices> notices_;
};

}  // namespace ui
