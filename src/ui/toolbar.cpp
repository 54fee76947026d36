#include "ui/toolbar.h"

#include <algorithm>

#include "ui/form.h"

namespace ui {

// The bar tells its clicks and tooltips to this window, where they arrive with the button's id, which a form's
// window would not hand on to the bar.
class ToolBar::Notices : public Window {
 public:
  explicit Notices(ToolBar& bar) : bar_(bar) { CreateOwn(L"TolvaneToolNotices", 0, 0, HWND_MESSAGE, {}); }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND) {
      bar_.Clicked(LOWORD(wParam));
      return 0;
    }
    if (message == WM_NOTIFY) return bar_.Notified(*reinterpret_cast<NMHDR*>(lParam));
    return Window::WindowProc(message, wParam, lParam);
  }

 private:
  ToolBar& bar_;
};

ToolBar::ToolBar(Window& parent, Captions captions, int iconSize)
    : CellControl(parent),
      iconSize_(iconSize),
      images_(::ImageList_Create(Scale(iconSize), Scale(iconSize), ILC_COLOR32 | ILC_MASK, 8, 8)),
      notices_(std::make_unique<Notices>(*this)) {
  CreateSystem(TOOLBARCLASSNAMEW,
               WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NORESIZE | CCS_NOPARENTALIGN |
                   CCS_NODIVIDER | (captions == Captions::kBeside ? TBSTYLE_LIST : 0),
               0, parent.Handle(), {});
  ::SendMessageW(Handle(), TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  ::SendMessageW(Handle(), TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
  ::SendMessageW(Handle(), TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images_));
  ::SendMessageW(Handle(), TB_SETPARENT, reinterpret_cast<WPARAM>(notices_->Handle()), 0);
}

ToolBar::~ToolBar() {
  // The notice window goes first; what the bar says while it goes goes to the form.
  ::SendMessageW(Handle(), TB_SETPARENT, reinterpret_cast<WPARAM>(Parent().Handle()), 0);
  ::SendMessageW(Handle(), TB_SETIMAGELIST, 0, 0);
  ::ImageList_Destroy(images_);
}

int ToolBar::AddImage(std::wstring_view icon) {
  const HICON handle = NamedIcon(icon, iconSize_);
  return handle ? ::ImageList_AddIcon(images_, handle) : I_IMAGENONE;
}

void ToolBar::AddButton(Action& action, std::wstring_view icon, BYTE style, Menu* menu) {
  const int id = static_cast<int>(tools_.size()) + 1;
  tools_.push_back({id, &action, menu, WithoutAccessMarks(action.Caption())});
  TBBUTTON button{};
  button.iBitmap = AddImage(icon);
  button.idCommand = id;
  button.fsState = TBSTATE_ENABLED;
  button.fsStyle = style | BTNS_AUTOSIZE;
  button.iString = reinterpret_cast<INT_PTR>(tools_.back().caption.c_str());
  ::SendMessageW(Handle(), TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button));
  action.Bind([this, id](bool enabled, const std::wstring& caption) {
    Tool& tool = tools_[id - 1];
    if (ButtonEnabled(*tool.action) != enabled) ::SendMessageW(Handle(), TB_ENABLEBUTTON, id, enabled);
    if (WithoutAccessMarks(caption) == tool.caption) return;
    tool.caption = WithoutAccessMarks(caption);
    TBBUTTONINFOW info{sizeof info, TBIF_TEXT};
    info.pszText = tool.caption.data();
    ::SendMessageW(Handle(), TB_SETBUTTONINFOW, id, reinterpret_cast<LPARAM>(&info));
  });
}

void ToolBar::Add(Action& action, std::wstring_view icon, Kind kind) {
  static constexpr BYTE kStyles[] = {BTNS_BUTTON, BTNS_CHECK, BTNS_CHECKGROUP};
  AddButton(action, icon, kStyles[static_cast<int>(kind)], nullptr);
}

void ToolBar::AddDropDown(Action& action, std::wstring_view icon, Menu& menu, bool menuOnly) {
  AddButton(action, icon, menuOnly ? BTNS_WHOLEDROPDOWN : BTNS_DROPDOWN, &menu);
}

void ToolBar::AddSeparator() {
  TBBUTTON button{};
  button.fsStyle = BTNS_SEP;
  ::SendMessageW(Handle(), TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button));
}

const ToolBar::Tool* ToolBar::Find(const Action& action) const {
  const auto found =
      std::find_if(tools_.begin(), tools_.end(), [&](const Tool& tool) { return tool.action == &action; });
  return found == tools_.end() ? nullptr : &*found;
}

void ToolBar::SetIcon(Action& action, std::wstring_view icon) {
  const Tool* tool = Find(action);
  if (!tool) return;
  TBBUTTONINFOW info{sizeof info, TBIF_IMAGE};
  info.iImage = AddImage(icon);
  ::SendMessageW(Handle(), TB_SETBUTTONINFOW, tool->id, reinterpret_cast<LPARAM>(&info));
}

void ToolBar::SetChecked(Action& action, bool checked) {
  if (const Tool* tool = Find(action)) ::SendMessageW(Handle(), TB_CHECKBUTTON, tool->id, checked);
}

bool ToolBar::Checked(const Action& action) const {
  const Tool* tool = Find(action);
  return tool && ::SendMessageW(Handle(), TB_ISBUTTONCHECKED, tool->id, 0);
}

bool ToolBar::ButtonEnabled(const Action& action) const {
  const Tool* tool = Find(action);
  return tool && ::SendMessageW(Handle(), TB_ISBUTTONENABLED, tool->id, 0);
}

RECT ToolBar::ButtonRect(const Action& action) const {
  RECT rect{};
  if (const Tool* tool = Find(action)) ::SendMessageW(Handle(), TB_GETRECT, tool->id, reinterpret_cast<LPARAM>(&rect));
  return rect;
}

SIZE ToolBar::Preferred() const {
  SIZE size{};
  ::SendMessageW(Handle(), TB_GETMAXSIZE, 0, reinterpret_cast<LPARAM>(&size));
  return size;
}

void ToolBar::Clicked(int id) {
  if (id < 1 || id > static_cast<int>(tools_.size())) return;
  tools_[id - 1].action->Execute();
  if (auto* form = dynamic_cast<Form*>(&Parent())) form->UpdateActions();
}

LRESULT ToolBar::Notified(NMHDR& header) {
  if (header.code == TBN_DROPDOWN) {
    const int id = reinterpret_cast<NMTOOLBARW&>(header).iItem;
    if (id < 1 || id > static_cast<int>(tools_.size()) || !tools_[id - 1].menu) return TBDDRET_NODEFAULT;
    RECT rect{};
    ::SendMessageW(Handle(), TB_GETRECT, id, reinterpret_cast<LPARAM>(&rect));
    ::MapWindowPoints(Handle(), nullptr, reinterpret_cast<POINT*>(&rect), 2);
    tools_[id - 1].menu->Popup(Parent(), {rect.left, rect.bottom});
    if (auto* form = dynamic_cast<Form*>(&Parent())) form->UpdateActions();
    return TBDDRET_DEFAULT;
  }
  if (header.code == TBN_GETINFOTIPW) {
    auto& tip = reinterpret_cast<NMTBGETINFOTIPW&>(header);
    const auto id = static_cast<size_t>(tip.iItem);
    if (id < 1 || id > tools_.size() || tip.cchTextMax <= 0) return 0;
    const Action& action = *tools_[id - 1].action;
    const std::wstring text = WithoutAccessMarks(action.Hint().empty() ? action.Caption() : action.Hint());
    const size_t length = std::min(text.size(), static_cast<size_t>(tip.cchTextMax - 1));
    text.copy(tip.pszText, length);
    tip.pszText[length] = L'\0';
    return 0;
  }
  if (header.code == TTN_GETDISPINFOW) {
    auto& info = reinterpret_cast<NMTTDISPINFOW&>(header);
    const auto id = static_cast<size_t>(header.idFrom);
    if (id < 1 || id > tools_.size()) return 0;
    const Action& action = *tools_[id - 1].action;
    tip_ = WithoutAccessMarks(action.Hint().empty() ? action.Caption() : action.Hint());
    info.lpszText = tip_.data();
    return 0;
  }
  return 0;
}

}  // namespace ui
