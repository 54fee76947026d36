#include "ui/form.h"

#include <algorithm>
#include <map>

#include "formats/strings.h"

namespace ui {
namespace {

constexpr UINT kActionTimer = 0x7A01;
constexpr int kMargin = 11;

std::map<UINT, Action*>& MenuCommands() {
  static std::map<UINT, Action*> commands;
  return commands;
}

HMODULE OwnModule() {
  HMODULE module = nullptr;
  ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&OwnModule), &module);
  return module;
}

}  // namespace

Form::Form(Window* owner, std::wstring_view caption, Kind kind, bool resizable, const wchar_t* className)
    : owner_(owner), kind_(kind) {
  DWORD style = WS_CLIPCHILDREN;
  DWORD exStyle = WS_EX_CONTROLPARENT;
  if (kind == Kind::kEmbedded) {
    style |= WS_CHILD;
  } else {
    style |= WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | (resizable ? WS_THICKFRAME | WS_MAXIMIZEBOX : 0) |
             (kind == Kind::kMain ? WS_MINIMIZEBOX : 0);
    if (kind == Kind::kDialog) exStyle |= WS_EX_DLGMODALFRAME;
  }
  CreateOwn(className, style, exStyle, owner ? owner->Handle() : nullptr, caption);
  ::SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
  StartTimer(kActionTimer, 250, [this] { UpdateActions(); });
}

Form::~Form() {
  if (modal_ && owner_) ::EnableWindow(owner_->Handle(), TRUE);
}

void Form::SetLayout(Box content) {
  content.margin = kMargin;
  content_ = std::move(content);
  Arrange();
}

void Form::FitToContent(int minimumWidth, int minimumHeight) {
  if (!content_) return;
  const SIZE wanted = content_->Preferred();
  RECT frame{0, 0, std::max<long>(wanted.cx, Scale(minimumWidth)), std::max<long>(wanted.cy, Scale(minimumHeight))};
  ::AdjustWindowRectEx(&frame, ::GetWindowLongW(Handle(), GWL_STYLE), FALSE, ::GetWindowLongW(Handle(), GWL_EXSTYLE));
  const SIZE size{frame.right - frame.left, frame.bottom - frame.top};
  minimum_ = size;
  RECT around{};
  if (owner_ && kind_ != Kind::kEmbedded && ::IsWindowVisible(owner_->Handle())) {
    ::GetWindowRect(owner_->Handle(), &around);
  } else {
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &around, 0);
  }
  const int x = std::max<long>(0, around.left + (around.right - around.left - size.cx) / 2);
  const int y = std::max<long>(0, around.top + (around.bottom - around.top - size.cy) / 2);
  ::SetWindowPos(Handle(), nullptr, kind_ == Kind::kEmbedded ? 0 : x, kind_ == Kind::kEmbedded ? 0 : y, size.cx,
                 size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  Arrange();
}

void Form::Arrange() {
  if (content_) content_->Place(ClientRect());
  ::InvalidateRect(Handle(), nullptr, TRUE);
}

int Form::ShowModal() {
  modal_ = true;
  closed_ = false;
  result_ = IDCANCEL;
  const HWND owner = owner_ ? owner_->Handle() : nullptr;
  if (owner) ::EnableWindow(owner, FALSE);
  ShowModeless();
  while (!closed_ && ProcessMessages()) ::MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT);
  if (owner) {
    ::EnableWindow(owner, TRUE);
    ::SetActiveWindow(owner);
  }
  Show(false);
  modal_ = false;
  return result_;
}

void Form::ShowModeless(int showCommand) {
  ::ShowWindow(Handle(), showCommand);
  UpdateActions();
  if (kind_ != Kind::kEmbedded) {
    // The first control that takes the focus gets it, as in a dialog.
    const HWND first = ::GetNextDlgTabItem(Handle(), nullptr, FALSE);
    if (first) ::SetFocus(first);
  }
}

void Form::Close(int result) {
  if (OnCloseQuery && !OnCloseQuery()) return;
  result_ = result;
  closed_ = true;
  if (OnClosed) OnClosed();
  if (modal_) {
    Show(false);
  } else if (kind_ == Kind::kMain) {
    ::DestroyWindow(Handle());
  } else {
    Show(false);
  }
}

void Form::SetDefaultButton(Button& button) { SetDefaultButtons({&button}); }

void Form::SetDefaultButtons(std::initializer_list<Button*> buttons) {
  for (Control* control : defaults_) {
    if (dynamic_cast<Button*>(control)) {
      ::SetWindowLongW(control->Handle(), GWL_STYLE,
                       ::GetWindowLongW(control->Handle(), GWL_STYLE) & ~BS_DEFPUSHBUTTON);
    }
  }
  defaults_.assign(buttons.begin(), buttons.end());
  for (Button* button : buttons) {
    ::SetWindowLongW(button->Handle(), GWL_STYLE, ::GetWindowLongW(button->Handle(), GWL_STYLE) | BS_DEFPUSHBUTTON);
  }
}

void Form::SetDefaultControl(Control& control) {
  SetDefaultButtons({});
  defaults_.assign({&control});
}

void Form::SetCancelButton(Button& button) { cancel_ = &button; }

void Form::AddAction(Action& action) {
  actions_.push_back(&action);
  action.Update();
}

void Form::UpdateActions() {
  for (Action* action : actions_) action->Update();
}

bool Form::PreprocessMessage(MSG& message) {
  if (message.message == WM_KEYDOWN) {
    if (message.wParam == VK_F1 && help_) {
      help_();
      return true;
    }
    if (message.wParam == VK_ESCAPE && kind_ != Kind::kEmbedded) {
      if (cancel_) {
        if (cancel_->Enabled()) ::SendMessageW(cancel_->Handle(), BM_CLICK, 0, 0);
      } else {
        Close(IDCANCEL);
      }
      return true;
    }
    // A default button on a page that is not shown, or on the page of work that runs, is not the one meant.
    const auto shown = std::ranges::find_if(
        defaults_, [](const Control* button) { return button->Enabled() && ::IsWindowVisible(button->Handle()); });
    if (message.wParam == VK_RETURN && shown != defaults_.end()) {
      wchar_t name[16] = {};
      ::GetClassNameW(message.hwnd, name, 16);
      const bool multiline =
          formats::SameText(name, L"Edit") && (::GetWindowLongW(message.hwnd, GWL_STYLE) & ES_WANTRETURN);
      // A push button that has the focus is pressed by Enter itself; a check box or an option is a field like any.
      const LONG type = ::GetWindowLongW(message.hwnd, GWL_STYLE) & BS_TYPEMASK;
      const bool pushButton = formats::SameText(name, L"Button") && type != BS_CHECKBOX && type != BS_AUTOCHECKBOX &&
                              type != BS_3STATE && type != BS_AUTO3STATE && type != BS_RADIOBUTTON &&
                              type != BS_AUTORADIOBUTTON;
      if (!multiline && !pushButton) {
        ::SendMessageW((*shown)->Handle(), BM_CLICK, 0, 0);
        return true;
      }
    }
  }
  if (kind_ == Kind::kEmbedded) return false;
  return ::IsDialogMessageW(Handle(), &message);
}

LRESULT Form::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: Arrange(); break;
    case WM_GETMINMAXINFO:
      if (minimum_.cx > 0) {
        auto& info = *reinterpret_cast<MINMAXINFO*>(lParam);
        info.ptMinTrackSize = {minimum_.cx, minimum_.cy};
      }
      return 0;
    case WM_CLOSE: Close(IDCANCEL); return 0;
    case WM_DESTROY:
      // However it was closed, the main window's end is the program's normal end; a modal result is no exit code.
      if (kind_ == Kind::kMain) ::PostQuitMessage(0);
      break;
    case WM_COMMAND:
      if (lParam == 0 && HIWORD(wParam) == 0) {
        if (Action* action = Menu::ActionOf(LOWORD(wParam))) {
          action->Execute();
          UpdateActions();
          return 0;
        }
      }
      if (LOWORD(wParam) == IDCANCEL && lParam == 0) {
        Close(IDCANCEL);
        return 0;
      }
      {
        const LRESULT result = Window::WindowProc(message, wParam, lParam);
        // A click of a button with a modal result closes the modal form with it.
        if (auto* button = dynamic_cast<Button*>(FromHandle(reinterpret_cast<HWND>(lParam)));
            button && HIWORD(wParam) == BN_CLICKED && button->modalResult && modal_) {
          Close(button->modalResult);
        }
        UpdateActions();
        return result;
      }
    case WM_INITMENUPOPUP: {
      const HMENU menu = reinterpret_cast<HMENU>(wParam);
      for (int i = 0, count = ::GetMenuItemCount(menu); i < count; ++i) {
        const UINT id = ::GetMenuItemID(menu, i);
        if (Action* action = Menu::ActionOf(id)) {
          ::EnableMenuItem(menu, id, MF_BYCOMMAND | (action->Enabled() ? MF_ENABLED : MF_GRAYED));
        }
      }
      return 0;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      const HDC dc = reinterpret_cast<HDC>(wParam);
      if (auto* control = dynamic_cast<Control*>(FromHandle(reinterpret_cast<HWND>(lParam)))) {
        if (const auto result = control->OnColour(dc)) return *result;
      }
      ::SetBkMode(dc, TRANSPARENT);
      return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
    }
  }
  return Window::WindowProc(message, wParam, lParam);
}

Heading::Heading(Form& form, HICON picture, std::wstring_view titleText, std::wstring_view lineText, int wrapWidth)
    : icon(form, picture, 32), title(form, titleText), line(form, lineText, wrapWidth) {
  title.SetFont(Font(FontKind::kHeading));
}

void Heading::SetTexts(std::wstring_view titleText, std::wstring_view lineText) {
  title.SetText(titleText);
  line.SetText(lineText);
}

Box Heading::Layout() { return Row({icon, Stretch(Column({title, line}, 2))}, 12); }

Menu::Menu(bool bar) : menu_(bar ? ::CreateMenu() : ::CreatePopupMenu()) {}

Menu::~Menu() {
  for (const auto& [id, action] : items_) MenuCommands().erase(id);
  // Submenus are owned by their own objects.
  for (int i = ::GetMenuItemCount(menu_) - 1; i >= 0; --i) {
    if (::GetSubMenu(menu_, i)) ::RemoveMenu(menu_, i, MF_BYPOSITION);
  }
  ::DestroyMenu(menu_);
}

void Menu::Add(Action& action) {
  static UINT next = 0x9000;
  const UINT id = next++;
  MenuCommands()[id] = &action;
  items_.emplace_back(id, &action);
  ::AppendMenuW(menu_, MF_STRING, id, action.Caption().c_str());
  action.Bind([this, id](bool enabled, const std::wstring& caption) {
    ::ModifyMenuW(menu_, id, MF_BYCOMMAND | MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED), id, caption.c_str());
  });
}

void Menu::AddSeparator() { ::AppendMenuW(menu_, MF_SEPARATOR, 0, nullptr); }

void Menu::AddSubmenu(std::wstring_view caption, Menu& submenu) {
  ::AppendMenuW(menu_, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(submenu.Handle()),
                std::wstring(caption).c_str());
  submenus_.push_back(&submenu);
}

void Menu::SetChecked(Action& action, bool checked) {
  for (const auto& [id, item] : items_) {
    if (item == &action) ::CheckMenuItem(menu_, id, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
  }
}

void Menu::UpdateItems() {
  for (const auto& [id, action] : items_) action->Update();
  for (Menu* submenu : submenus_) submenu->UpdateItems();
}

void Menu::Popup(Window& owner, POINT screen) {
  UpdateItems();
  ::SetForegroundWindow(owner.Handle());
  const UINT id =
      ::TrackPopupMenu(menu_, TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, 0, owner.Handle(), nullptr);
  ::PostMessageW(owner.Handle(), WM_NULL, 0, 0);
  if (Action* action = ActionOf(id)) action->Execute();
}

Action* Menu::ActionOf(UINT id) {
  const auto found = MenuCommands().find(id);
  return found == MenuCommands().end() ? nullptr : found->second;
}

HICON ProgramIcon(int size) {
  return static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, Scale(size),
                                         Scale(size), LR_DEFAULTCOLOR | LR_SHARED));
}

HICON NamedIcon(std::wstring_view name, int size) {
  return static_cast<HICON>(::LoadImageW(OwnModule(), formats::Upper(name).c_str(), IMAGE_ICON, Scale(size),
                                         Scale(size), LR_DEFAULTCOLOR | LR_SHARED));
}

}  // namespace ui
