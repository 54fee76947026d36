#include "ui/tabs.h"

#include <algorithm>

#include "ui/app.h"

#include <uxtheme.h>

namespace ui {
namespace {

// Room between the tab's frame and its page, in 96-dpi pixels.
constexpr int kPadding = 9;

std::vector<Tabs*>& AllTabs() {
  static std::vector<Tabs*> all;
  return all;
}

HHOOK keyHook = nullptr;

// The tabs that Ctrl+Tab in this window moves: those whose page holds it, else those of the nearest form around it.
Tabs* TabsFor(HWND focus) {
  Tabs* nearest = nullptr;
  int nearestDepth = 0;
  for (Tabs* tabs : AllTabs()) {
    if (!::IsWindowVisible(tabs->Handle()) || !::IsWindowEnabled(tabs->Handle())) continue;
    if (tabs->Owns(focus)) return tabs;
    const HWND form = ::GetParent(tabs->Handle());
    int depth = 0;
    for (HWND at = focus; at && at != form; at = ::GetParent(at)) ++depth;
    if ((focus == form || ::IsChild(form, focus)) && (!nearest || depth < nearestDepth)) {
      nearest = tabs;
      nearestDepth = depth;
    }
  }
  return nearest;
}

// Dialog navigation knows no Ctrl+Tab, and the focus may be on any control of the form, so the key is taken as the
// thread fetches it.
LRESULT CALLBACK KeyHook(int code, WPARAM wParam, LPARAM lParam) {
  auto& message = *reinterpret_cast<MSG*>(lParam);
  if (code == HC_ACTION && wParam == PM_REMOVE && message.message == WM_KEYDOWN && message.wParam == VK_TAB &&
      ::GetKeyState(VK_CONTROL) < 0) {
    if (Tabs* tabs = TabsFor(message.hwnd); tabs && tabs->Step(::GetKeyState(VK_SHIFT) < 0 ? -1 : 1)) {
      message.message = WM_NULL;
    }
  }
  return ::CallNextHookEx(keyHook, code, wParam, lParam);
}

}  // namespace

Tabs::Tabs(Window& parent) : CellControl(parent) {
  CreateSystem(WC_TABCONTROLW, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS, 0, parent.Handle(), {});
  if (AllTabs().empty()) keyHook = ::SetWindowsHookExW(WH_GETMESSAGE, KeyHook, nullptr, ::GetCurrentThreadId());
  AllTabs().push_back(this);
}

Tabs::~Tabs() {
  std::erase(AllTabs(), this);
  if (AllTabs().empty() && keyHook) {
    ::UnhookWindowsHookEx(keyHook);
    keyHook = nullptr;
  }
}

int Tabs::TabOf(int page) const {
  if (!shown_[page]) return -1;
  return static_cast<int>(std::count(shown_.begin(), shown_.begin() + page, true));
}

int Tabs::Add(std::wstring_view caption, Box page) {
  captions_.emplace_back(caption);
  shown_.push_back(false);
  const int number = stack_.Add(std::move(page));
  ShowTab(number, true);
  return number;
}

void Tabs::ShowTab(int page, bool shown) {
  if (page < 0 || page >= Count() || shown_[page] == shown) return;
  if (shown) {
    shown_[page] = true;
    TCITEMW item{TCIF_TEXT | TCIF_PARAM};
    item.pszText = captions_[page].data();
    item.lParam = page;
    ::SendMessageW(Handle(), TCM_INSERTITEMW, TabOf(page), reinterpret_cast<LPARAM>(&item));
  } else {
    ::SendMessageW(Handle(), TCM_DELETEITEM, TabOf(page), 0);
    shown_[page] = false;
    if (page == Selected()) {
      const auto next = std::find(shown_.begin(), shown_.end(), true);
      if (next != shown_.end()) stack_.Select(static_cast<int>(next - shown_.begin()));
    }
  }
  if (Selected() >= 0 && shown_[Selected()]) ::SendMessageW(Handle(), TCM_SETCURSEL, TabOf(Selected()), 0);
}

void Tabs::SetCaption(int page, std::wstring_view caption) {
  captions_[page] = caption;
  if (!shown_[page]) return;
  TCITEMW item{TCIF_TEXT};
  item.pszText = captions_[page].data();
  ::SendMessageW(Handle(), TCM_SETITEMW, TabOf(page), reinterpret_cast<LPARAM>(&item));
}

void Tabs::Select(int page) { Choose(page, false); }

void Tabs::Choose(int page, bool byUser) {
  if (page < 0 || page >= Count() || !shown_[page]) return;
  ::SendMessageW(Handle(), TCM_SETCURSEL, TabOf(page), 0);
  const bool changed = page != Selected();
  stack_.Select(page);
  if (changed && byUser && OnChange) OnChange();
}

bool Tabs::Step(int step) {
  std::vector<int> visible;
  for (int page = 0; page < Count(); ++page) {
    if (shown_[page]) visible.push_back(page);
  }
  if (visible.empty()) return false;
  const int at = static_cast<int>(std::find(visible.begin(), visible.end(), Selected()) - visible.begin());
  const int count = static_cast<int>(visible.size());
  Choose(visible[((at + step) % count + count) % count], true);
  return true;
}

bool Tabs::Owns(HWND focus) const { return focus == Handle() || stack_.Shows(focus); }

SIZE Tabs::Preferred() const {
  const SIZE page = stack_.Preferred();
  RECT frame{0, 0, page.cx + 2 * Scale(kPadding), page.cy + 2 * Scale(kPadding)};
  ::SendMessageW(Handle(), TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&frame));
  RECT strip{};
  const int tabs = static_cast<int>(::SendMessageW(Handle(), TCM_GETITEMCOUNT, 0, 0));
  if (tabs > 0) ::SendMessageW(Handle(), TCM_GETITEMRECT, tabs - 1, reinterpret_cast<LPARAM>(&strip));
  return {std::max<long>(frame.right - frame.left, strip.right + Scale(4)), frame.bottom - frame.top};
}

void Tabs::PlaceContents(const RECT&, const RECT& kept) {
  RECT page = kept;
  ::SendMessageW(Handle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&page));
  ::InflateRect(&page, -Scale(kPadding), -Scale(kPadding));
  stack_.Place(page);
}

std::optional<LRESULT> Tabs::OnNotify(NMHDR& header) {
  if (header.code != TCN_SELCHANGE) return std::nullopt;
  TCITEMW item{TCIF_PARAM};
  ::SendMessageW(Handle(), TCM_GETITEMW, ::SendMessageW(Handle(), TCM_GETCURSEL, 0, 0),
                 reinterpret_cast<LPARAM>(&item));
  Choose(static_cast<int>(item.lParam), true);
  return 0;
}

void Tabs::PaintPage() {
  // The page's controls paint their backgrounds in the form's colour, so the page takes it too, inside the frame.
  const RECT client = ClientRect();
  RECT page = client;
  ::SendMessageW(Handle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&page));
  // Out to the frame, which is one pixel wide when themed and two when not.
  const long border = ::GetWindowTheme(Handle()) ? 1 : 2;
  const long room = std::max(0L, page.left - client.left - border);
  RECT strip{};
  ::SendMessageW(Handle(), TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&strip));
  page = {page.left - room, std::max(page.top - room, strip.bottom + border), page.right + room, page.bottom + room};
  const HDC dc = ::GetDC(Handle());
  ::FillRect(dc, &page, ::GetSysColorBrush(COLOR_BTNFACE));
  ::ReleaseDC(Handle(), dc);
}

LRESULT Tabs::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    const LRESULT result = CellControl::WindowProc(message, wParam, lParam);
    PaintPage();
    return result;
  }
  if (message == WM_SHOWWINDOW && lParam == 0) stack_.SetShown(wParam != 0);
  if (message == WM_WINDOWPOSCHANGING) {
    auto& position = *reinterpret_cast<WINDOWPOS*>(lParam);
    // Under its pages' controls, which it would otherwise hide.
    if (!(position.flags & (SWP_NOMOVE | SWP_NOSIZE))) {
      position.hwndInsertAfter = HWND_BOTTOM;
      position.flags &= ~SWP_NOZORDER;
    }
  }
  return CellControl::WindowProc(message, wParam, lParam);
}

}  // namespace ui
