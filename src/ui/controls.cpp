#include "ui/controls.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace ui {
namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

int Brightness(COLORREF colour) {
  return (299 * GetRValue(colour) + 587 * GetGValue(colour) + 114 * GetBValue(colour)) / 1000;
}

// The system's colour for links, unless it hardly stands out from the window's face, as in Wine's light scheme,
// which makes it a pale grey for hot-tracked items; then the family's dark blue.
COLORREF LinkColour() {
  const COLORREF hot = ::GetSysColor(COLOR_HOTLIGHT);
  return std::abs(Brightness(hot) - Brightness(::GetSysColor(COLOR_BTNFACE))) < 96 ? RGB(0x1a, 0x5f, 0xa8) : hot;
}

// The icon on a wider canvas whose last `gap` columns are clear, since a button draws its caption right against
// its image. Null when the icon cannot be read; the caller then shows it as it is.
HICON WithRoomOnTheRight(HICON icon, int gap) {
  ICONINFO info{};
  if (!::GetIconInfo(icon, &info)) return nullptr;
  const platform::GdiObject color(info.hbmColor), mask(info.hbmMask);
  BITMAP shape{};
  if (!info.hbmColor || !::GetObjectW(info.hbmColor, sizeof shape, &shape)) return nullptr;
  const int width = shape.bmWidth, height = shape.bmHeight, wide = width + gap;
  const auto read = [&](HBITMAP bitmap) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    BITMAPINFO format{{sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB}};
    const HDC screen = ::GetDC(nullptr);
    const int rows = ::GetDIBits(screen, bitmap, 0, height, pixels.data(), &format, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    if (rows != height) pixels.clear();
    return pixels;
  };
  const std::vector<uint32_t> colours = read(info.hbmColor), transparent = read(info.hbmMask);
  if (colours.empty() || transparent.empty()) return nullptr;
  // Colour rows are 32-bit pixels; mask rows are bits, each row padded to a whole number of 16-bit words, set
  // where the icon is see-through.
  std::vector<uint32_t> wideColours(static_cast<size_t>(wide) * height);
  const size_t stride = (static_cast<size_t>(wide) + 15) / 16 * 2;
  std::vector<uint8_t> wideMask(stride * height, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < wide; ++x) {
      const size_t from = static_cast<size_t>(y) * width + x;
      const bool clear = x >= width || (transparent[from] & 0xffffff) != 0;
      if (x < width) wideColours[static_cast<size_t>(y) * wide + x] = colours[from];
      if (clear) wideMask[y * stride + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
  }
  const platform::GdiObject wideMaskBitmap(::CreateBitmap(wide, height, 1, 1, wideMask.data()));
  const platform::GdiObject wideColourBitmap(::CreateBitmap(wide, height, 1, 32, wideColours.data()));
  if (!wideMaskBitmap.Get() || !wideColourBitmap.Get()) return nullptr;
  ICONINFO padded{TRUE, 0, 0, static_cast<HBITMAP>(wideMaskBitmap.Get()), static_cast<HBITMAP>(wideColourBitmap.Get())};
  return ::CreateIconIndirect(&padded);
}

}  // namespace

Label::Label(Window& parent, std::wstring_view text, int wrapWidth) : Control(parent), wrapWidth_(wrapWidth) {
  CreateSystem(L"STATIC", kChild | SS_NOTIFY | (wrapWidth > 0 ? 0 : SS_LEFTNOWORDWRAP), 0, parent.Handle(), text);
}

SIZE Label::Preferred() const {
  const RECT client = ClientRect();
  const int wrap = wrapWidth_ > 0 ? std::max<int>(Scale(wrapWidth_), client.right) : 0;
  const SIZE size = MeasureText(WithoutAccessMarks(Text()), GetFont(), wrap);
  return {wrap > 0 ? Scale(wrapWidth_) : size.cx + 1, std::max<long>(size.cy, MeasureText(L"", GetFont()).cy)};
}

void Label::SetColour(COLORREF colour) {
  colour_ = colour;
  Invalidate();
}

void Label::MakeLink(std::function<void()> click) {
  link_ = true;
  OnClick = std::move(click);
  static const HFONT underlined = [] {
    LOGFONTW font;
    ::GetObjectW(Font(), sizeof font, &font);
    font.lfUnderline = TRUE;
    return ::CreateFontIndirectW(&font);
  }();
  SetFont(underlined);
  colour_ = LinkColour();
  // Links are reached by Tab and pressed with Space, like buttons.
  ::SetWindowLongW(Handle(), GWL_STYLE, ::GetWindowLongW(Handle(), GWL_STYLE) | WS_TABSTOP);
}

std::optional<LRESULT> Label::OnCommand(WORD code) {
  if (code == STN_CLICKED && OnClick) {
    OnClick();
    return 0;
  }
  return std::nullopt;
}

std::optional<LRESULT> Label::OnColour(HDC dc) {
  if (!colour_) return std::nullopt;
  ::SetTextColor(dc, ::IsWindowEnabled(Handle()) ? *colour_ : ::GetSysColor(COLOR_GRAYTEXT));
  ::SetBkMode(dc, TRANSPARENT);
  return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
}

LRESULT Label::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (link_) {
    if (message == WM_SETCURSOR) {
      ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
      return TRUE;
    }
    if (message == WM_GETDLGCODE) return DLGC_BUTTON;
    if (message == WM_KEYUP && (wParam == VK_SPACE || wParam == VK_RETURN) && OnClick) {
      OnClick();
      return 0;
    }
    if (message == WM_SETFOCUS || message == WM_KILLFOCUS) Invalidate();
  }
  return Control::WindowProc(message, wParam, lParam);
}

Button::Button(Window& parent, std::wstring_view text) : Control(parent) {
  CreateSystem(L"BUTTON", kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, parent.Handle(), text);
}

SIZE Button::Preferred() const {
  const SIZE text = MeasureText(WithoutAccessMarks(Text()), GetFont());
  const bool icon = ::SendMessageW(Handle(), BM_GETIMAGE, IMAGE_ICON, 0) != 0;
  return {std::max<long>(Scale(88), text.cx + Scale(24) + (icon ? Scale(26) : 0)),
          std::max<long>(Scale(26), text.cy + Scale(10))};
}

void Button::SetAction(Action& action) {
  action.Bind([this](bool enabled, const std::wstring& caption) {
    Enable(enabled);
    if (!caption.empty() && caption != Text()) SetText(caption);
  });
  OnClick = [&action] { action.Execute(); };
}

void Button::SetIcon(HICON icon) {
  platform::IconHandle shown(icon && !Text().empty() ? WithRoomOnTheRight(icon, Scale(4)) : nullptr);
  ::SendMessageW(Handle(), BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(shown.Get() ? shown.Get() : icon));
  icon_ = std::move(shown);
}

std::optional<LRESULT> Button::OnCommand(WORD code) {
  if (code != BN_CLICKED) return std::nullopt;
  if (OnClick) OnClick();
  return 0;
}

CheckBox::CheckBox(Window& parent, std::wstring_view text, bool radio) : Control(parent) {
  CreateSystem(L"BUTTON", kChild | WS_TABSTOP | (radio ? BS_AUTORADIOBUTTON : BS_AUTOCHECKBOX), 0, parent.Handle(),
               text);
}

SIZE CheckBox::Preferred() const {
  const SIZE text = MeasureText(WithoutAccessMarks(Text()), GetFont());
  return {text.cx + Scale(24), std::max<long>(Scale(19), text.cy + Scale(3))};
}

bool CheckBox::Checked() const { return ::SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void CheckBox::SetChecked(bool checked) {
  ::SendMessageW(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

std::optional<LRESULT> CheckBox::OnCommand(WORD code) {
  if (code != BN_CLICKED) return std::nullopt;
  if (OnClick) OnClick();
  return 0;
}

RadioButton::RadioButton(Window& parent, std::wstring_view text, bool firstOfGroup) : CheckBox(parent, text, true) {
  if (firstOfGroup) ::SetWindowLongW(Handle(), GWL_STYLE, ::GetWindowLongW(Handle(), GWL_STYLE) | WS_GROUP);
}

Edit::Edit(Window& parent, Kind kind, int width) : Control(parent), kind_(kind), width_(width) {
  static constexpr DWORD kStyles[] = {ES_AUTOHSCROLL, ES_AUTOHSCROLL | ES_PASSWORD, ES_AUTOHSCROLL | ES_NUMBER,
                                      ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL,
                                      ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY | WS_VSCROLL};
  CreateSystem(L"EDIT", kChild | WS_TABSTOP | kStyles[kind], WS_EX_CLIENTEDGE, parent.Handle(), {});
}

SIZE Edit::Preferred() const {
  const long line = MeasureText(L"", GetFont()).cy;
  if (kind_ >= kText) return {Scale(width_), line * 5 + Scale(8)};
  return {Scale(width_), line + Scale(9)};
}

void Edit::SetReadOnly(bool readOnly) { ::SendMessageW(Handle(), EM_SETREADONLY, readOnly, 0); }

std::optional<LRESULT> Edit::OnCommand(WORD code) {
  if (code != EN_CHANGE || !OnChange) return std::nullopt;
  OnChange();
  return 0;
}

ComboBox::ComboBox(Window& parent, bool editable, int width, HIMAGELIST images)
    : Control(parent), width_(width), images_(images) {
  const DWORD drawn = images ? CBS_OWNERDRAWFIXED | CBS_HASSTRINGS : 0;
  CreateSystem(L"COMBOBOX", kChild | WS_TABSTOP | WS_VSCROLL | drawn | (editable ? CBS_DROPDOWN : CBS_DROPDOWNLIST), 0,
               parent.Handle(), {});
  if (images) {
    int cx = 0, cy = 0;
    ::ImageList_GetIconSize(images, &cx, &cy);
    const auto text = static_cast<int>(MeasureText(L"Ag", GetFont()).cy);
    ::SendMessageW(Handle(), CB_SETITEMHEIGHT, 0, std::max(cy, text) + Scale(4));
    // The box's own edit shows the chosen item's icon too, in room kept at its left.
    COMBOBOXINFO info{sizeof info};
    if (editable && ::GetComboBoxInfo(Handle(), &info) && info.hwndItem) {
      ::SendMessageW(info.hwndItem, EM_SETMARGINS, EC_LEFTMARGIN, MAKELPARAM(cx + Scale(4), 0));
      ::SetWindowSubclass(info.hwndItem, EditWithIcon, 1, reinterpret_cast<DWORD_PTR>(this));
    }
  }
}

LRESULT CALLBACK ComboBox::EditWithIcon(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                        DWORD_PTR data) {
  if (message == WM_NCDESTROY) ::RemoveWindowSubclass(edit, EditWithIcon, 1);
  const LRESULT result = ::DefSubclassProc(edit, message, wParam, lParam);
  if (message == WM_PAINT) {
    const auto& box = *reinterpret_cast<const ComboBox*>(data);
    const int chosen = box.Selected();
    // Only while the text is the chosen item's: typed text or a browsed folder is no drive.
    if (chosen >= 0 && static_cast<size_t>(chosen) < box.icons_.size() && box.icons_[chosen] >= 0) {
      std::wstring item(::SendMessageW(box.Handle(), CB_GETLBTEXTLEN, chosen, 0) + 1, L'\0');
      item.resize(::SendMessageW(box.Handle(), CB_GETLBTEXT, chosen, reinterpret_cast<LPARAM>(item.data())));
      if (item == box.Text()) {
        int cx = 0, cy = 0;
        ::ImageList_GetIconSize(box.images_, &cx, &cy);
        RECT client{};
        ::GetClientRect(edit, &client);
        const HDC dc = ::GetDC(edit);
        ::ImageList_Draw(box.images_, box.icons_[chosen], dc, 1, (client.bottom - cy) / 2, ILD_TRANSPARENT);
        ::ReleaseDC(edit, dc);
      }
    }
  }
  return result;
}

SIZE ComboBox::Preferred() const {
  RECT box{};
  ::GetWindowRect(Handle(), &box);
  long widest = Scale(width_);
  for (int i = 0; i < Count(); ++i) {
    std::wstring item(::SendMessageW(Handle(), CB_GETLBTEXTLEN, i, 0) + 1, L'\0');
    item.resize(::SendMessageW(Handle(), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data())));
    widest = std::max<long>(widest, MeasureText(item, GetFont()).cx + Scale(images_ ? 52 : 30));
  }
  const long height = static_cast<long>(::SendMessageW(Handle(), CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
  return {widest, height + Scale(6)};
}

void ComboBox::SetItems(const formats::Strings& items, std::vector<int> icons) {
  icons_ = std::move(icons);
  ::SendMessageW(Handle(), CB_RESETCONTENT, 0, 0);
  for (const std::wstring& item : items)
    ::SendMessageW(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

int ComboBox::Count() const { return static_cast<int>(::SendMessageW(Handle(), CB_GETCOUNT, 0, 0)); }
int ComboBox::Selected() const { return static_cast<int>(::SendMessageW(Handle(), CB_GETCURSEL, 0, 0)); }
void ComboBox::Select(int index) { ::SendMessageW(Handle(), CB_SETCURSEL, index, 0); }

std::optional<LRESULT> ComboBox::OnCommand(WORD code) {
  if ((code != CBN_SELCHANGE && code != CBN_EDITCHANGE) || !OnChange) return std::nullopt;
  OnChange();
  return 0;
}

std::optional<LRESULT> ComboBox::OnDrawItem(DRAWITEMSTRUCT& item) {
  if (!images_) return std::nullopt;
  const bool selected = item.itemState & ODS_SELECTED;
  ::FillRect(item.hDC, &item.rcItem, ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  if (item.itemID == static_cast<UINT>(-1)) return TRUE;
  RECT text = item.rcItem;
  text.left += Scale(2);
  int cx = 0, cy = 0;
  ::ImageList_GetIconSize(images_, &cx, &cy);
  if (item.itemID < icons_.size() && icons_[item.itemID] >= 0) {
    const int top = item.rcItem.top + (item.rcItem.bottom - item.rcItem.top - cy) / 2;
    ::ImageList_Draw(images_, icons_[item.itemID], item.hDC, text.left, top, ILD_TRANSPARENT);
  }
  text.left += cx + Scale(4);
  std::wstring caption(::SendMessageW(Handle(), CB_GETLBTEXTLEN, item.itemID, 0) + 1, L'\0');
  caption.resize(::SendMessageW(Handle(), CB_GETLBTEXT, item.itemID, reinterpret_cast<LPARAM>(caption.data())));
  const HGDIOBJ font = ::SelectObject(item.hDC, GetFont());
  ::SetBkMode(item.hDC, TRANSPARENT);
  ::SetTextColor(item.hDC, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  ::DrawTextW(item.hDC, caption.c_str(), static_cast<int>(caption.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  ::SelectObject(item.hDC, font);
  if (item.itemState & ODS_FOCUS) ::DrawFocusRect(item.hDC, &item.rcItem);
  return TRUE;
}

ListBox::ListBox(Window& parent, bool multiple) : Control(parent) {
  CreateSystem(L"LISTBOX",
               kChild | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | (multiple ? LBS_EXTENDEDSEL : 0),
               WS_EX_CLIENTEDGE, parent.Handle(), {});
}

void ListBox::SetItems(const formats::Strings& items) {
  ::SendMessageW(Handle(), WM_SETREDRAW, FALSE, 0);
  ::SendMessageW(Handle(), LB_RESETCONTENT, 0, 0);
  for (const std::wstring& item : items) Add(item);
  ::SendMessageW(Handle(), WM_SETREDRAW, TRUE, 0);
  Invalidate();
}

void ListBox::Add(std::wstring_view item) {
  ::SendMessageW(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::wstring(item).c_str()));
}

int ListBox::Count() const { return static_cast<int>(::SendMessageW(Handle(), LB_GETCOUNT, 0, 0)); }
int ListBox::Selected() const { return static_cast<int>(::SendMessageW(Handle(), LB_GETCURSEL, 0, 0)); }

std::vector<int> ListBox::SelectedAll() const {
  std::vector<int> selected(std::max<LRESULT>(0, ::SendMessageW(Handle(), LB_GETSELCOUNT, 0, 0)));
  if (selected.empty()) {
    if (Selected() >= 0) selected.push_back(Selected());
    return selected;
  }
  ::SendMessageW(Handle(), LB_GETSELITEMS, selected.size(), reinterpret_cast<LPARAM>(selected.data()));
  return selected;
}

void ListBox::Select(int index) { ::SendMessageW(Handle(), LB_SETCURSEL, index, 0); }

std::wstring ListBox::Item(int index) const {
  std::wstring item(::SendMessageW(Handle(), LB_GETTEXTLEN, index, 0) + 1, L'\0');
  item.resize(std::max<LRESULT>(0, ::SendMessageW(Handle(), LB_GETTEXT, index, reinterpret_cast<LPARAM>(item.data()))));
  return item;
}

void ListBox::Remove(int index) { ::SendMessageW(Handle(), LB_DELETESTRING, index, 0); }

std::optional<LRESULT> ListBox::OnCommand(WORD code) {
  const auto& handler = code == LBN_SELCHANGE ? OnChange : code == LBN_DBLCLK ? OnDoubleClick : OnChange;
  if ((code != LBN_SELCHANGE && code != LBN_DBLCLK) || !handler) return std::nullopt;
  handler();
  return 0;
}

ProgressBar::ProgressBar(Window& parent) : Control(parent) {
  CreateSystem(PROGRESS_CLASSW, kChild, 0, parent.Handle(), {});
  ::SendMessageW(Handle(), PBM_SETRANGE32, 0, 100);
}

void ProgressBar::SetPercent(int percent) {
  percent_ = std::clamp(percent, 0, 100);
  ::SendMessageW(Handle(), PBM_SETPOS, percent_, 0);
}

GroupBox::GroupBox(Window& parent, std::wstring_view text) : Control(parent) {
  CreateSystem(L"BUTTON", kChild | BS_GROUPBOX, WS_EX_TRANSPARENT, parent.Handle(), text);
}

SIZE GroupBox::Preferred() const {
  const RECT insets = Insets();
  return {insets.left + insets.right + MeasureText(WithoutAccessMarks(Text()), GetFont()).cx,
          insets.top + insets.bottom};
}

RECT GroupBox::Insets() const {
  const long line = MeasureText(L"", GetFont()).cy;
  return {Scale(10), line + Scale(4), Scale(10), Scale(10)};
}

Picture::Picture(Window& parent, HICON icon, int size) : Control(parent), size_(size) {
  CreateSystem(L"STATIC", kChild | SS_ICON | SS_REALSIZECONTROL, 0, parent.Handle(), {});
  SetIcon(icon);
}

void Picture::SetIcon(HICON icon) { ::SendMessageW(Handle(), STM_SETICON, reinterpret_cast<WPARAM>(icon), 0); }

Rule::Rule(Window& parent) : Control(parent) {
  CreateSystem(L"STATIC", kChild | SS_ETCHEDHORZ, 0, parent.Handle(), {});
}

}  // namespace ui

namespace ui {

std::wstring WithoutAccessMarks(std::wstring_view text) {
  std::wstring shown;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

}  // namespace ui
