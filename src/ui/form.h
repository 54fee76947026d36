// Forms: a main window, a dialog (modal or modeless) or a page embedded in another window. A form lays out its
// controls, runs its actions' rules, and gives Tab, Enter, Esc and F1 their usual meaning.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "ui/action.h"
#include "ui/controls.h"
#include "ui/layout.h"

namespace ui {

class Form : public Window {
 public:
  enum class Kind { kMain, kDialog, kEmbedded };
  // An embedded form is a child of `owner`; the others are owned by it, when given. A program whose main window
  // must be found by its class (a single-instance key) names that class.
  Form(Window* owner, std::wstring_view caption, Kind kind = Kind::kDialog, bool resizable = true,
       const wchar_t* className = L"TolvaneForm");
  ~Form() override;

  void SetLayout(Box content);
  // Sizes the window to what its layout wants (at least `minimumWidth` 96-dpi pixels wide) and centres it on its
  // owner or the screen. Resizable forms cannot be made smaller than that.
  void FitToContent(int minimumWidth = 0, int minimumHeight = 0);
  void Arrange();

  // Shows the form and runs until it closes; returns the result that it closed with.
  int ShowModal();
  void ShowModeless(int showCommand = SW_SHOW);
  // Closes the form when OnCloseQuery allows it; a modal form returns `result`.
  void Close(int result = IDCANCEL);
  bool IsModal() const { return modal_; }

  // Enter presses the default button, Esc the cancel button (or closes the form).
  void SetDefaultButton(Button& button);
  // A tabbed form's main actions, one to a page: Enter presses the one that is shown, and none while none is.
  void SetDefaultButtons(std::initializer_list<Button*> buttons);
  // A drawn button that takes BM_CLICK as a push button does, as the one that Enter presses.
  void SetDefaultControl(Control& control);
  void SetCancelButton(Button& button);
  void OnHelp(std::function<void()> help) { help_ = std::move(help); }
  // The action's rule is asked after every command and a few times a second.
  void AddAction(Action& action);
  void UpdateActions();

  std::function<bool()> OnCloseQuery;
  std::function<void()> OnClosed;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool PreprocessMessage(MSG& message) override;

 private:
  Window* owner_;
  Kind kind_;
  std::optional<Box> content_;
  SIZE minimum_{0, 0};
  bool modal_ = false, closed_ = false;
  int result_ = 0;
  std::vector<Control*> defaults_;
  Button* cancel_ = nullptr;
  std::function<void()> help_;
  std::vector<Action*> actions_;
};

// The family's heading: the tool's icon, its name and one line on what it does.
class Heading {
 public:
  Heading(Form& form, HICON icon, std::wstring_view title, std::wstring_view line, int wrapWidth = 420);
  void SetTexts(std::wstring_view title, std::wstring_view line);
  Box Layout();

  Picture icon;
  Label title, line;
};

// A popup menu or a menu bar whose items run actions.
class Menu {
 public:
  explicit Menu(bool bar = false);
  ~Menu();
  Menu(const Menu&) = delete;
  void Add(Action& action);
  void AddSeparator();
  // The submenu must live as long as this menu.
  void AddSubmenu(std::wstring_view caption, Menu& submenu);
  void SetChecked(Action& action, bool checked);
  HMENU Handle() const { return menu_; }
  // Shows it at a point of the screen; the chosen action runs.
  void Popup(Window& owner, POINT screen);
  // The action of a menu command id, for the form that receives it.
  static Action* ActionOf(UINT id);
  // Refreshes the items' enabled state before the menu opens.
  void UpdateItems();

 private:
  HMENU menu_;
  std::vector<std::pair<UINT, Action*>> items_;
  std::vector<Menu*> submenus_;
};

// The running program's own icon (resource 1) and the icons of Ostrel's set, at a size in 96-dpi pixels.
HICON ProgramIcon(int size);
HICON NamedIcon(std::wstring_view name, int size);

}  // namespace ui
