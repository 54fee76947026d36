#include "delay_editor.h"

#include "texts.h"

namespace startup {
namespace {

constexpr UINT_PTR kSubclassId = 0x5D1A;

}  // namespace

TPropertyEditLink::TPropertyEditLink(ui::Form& form) : form_(form), combo_(form, true, 80) {
  formats::Strings items;
  for (int seconds = 30; seconds <= 180; seconds += 30) {
    items.push_back(std::to_wstring(seconds) + L" " + foundation::Text(text::Seconds));
  }
  combo_.SetItems(items);
  combo_.Show(false);
  COMBOBOXINFO info{sizeof info};
  if (::GetComboBoxInfo(combo_.Handle(), &info)) edit_ = info.hwndItem;
  if (edit_) ::SetWindowSubclass(edit_, EditProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

TPropertyEditLink::~TPropertyEditLink() {
  if (edit_) ::RemoveWindowSubclass(edit_, EditProc, kSubclassId);
}

void TPropertyEditLink::Begin(ui::TreeGrid& tree, ui::RowId row, int column, int delay) {
  if (Editing()) End(true);
  const long index = tree.IndexOf(row);
  if (index < 0) return;
  RECT cell{};
  cell.top = column;
  cell.left = LVIR_BOUNDS;
  if (!::SendMessageW(tree.Handle(), LVM_GETSUBITEMRECT, index, reinterpret_cast<LPARAM>(&cell))) return;
  ::MapWindowPoints(tree.Handle(), form_.Handle(), reinterpret_cast<POINT*>(&cell), 2);
  tree_ = &tree;
  row_ = row;
  combo_.SetText(std::to_wstring(delay));
  // The combo's own height is that of its edit line; its list drops below.
  const long height = combo_.Preferred().cy;
  combo_.SetBounds({cell.left, cell.top, cell.right, cell.top + height});
  ::SetWindowPos(combo_.Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  combo_.Show(true);
  combo_.Focus();
  if (edit_) ::SendMessageW(edit_, EM_SETSEL, 0, -1);
}

void TPropertyEditLink::End(bool accept) {
  if (!Editing() || ending_) return;
  ending_ = true;
  ui::TreeGrid* tree = std::exchange(tree_, nullptr);
  const ui::RowId row = std::exchange(row_, ui::kNoRow);
  const std::wstring typed = combo_.Text();
  combo_.Show(false);
  tree->Focus();
  tree->Invalidate();
  ending_ = false;
  if (accept && OnDone) OnDone(row, typed);
}

bool TPropertyEditLink::Key(UINT message, WPARAM key) {
  if (message == WM_CHAR) {
    if (key == VK_RETURN || key == VK_ESCAPE) return true;
    // Digits and Backspace only; the list gives the texts with their unit.
    return !(key == VK_BACK || (key >= L'0' && key <= L'9'));
  }
  if (message != WM_KEYDOWN) return false;
  switch (key) {
    case VK_RETURN: End(true); return true;
    case VK_ESCAPE: End(false); return true;
    case VK_UP:
    case VK_DOWN: {
      const bool dropped = ::SendMessageW(combo_.Handle(), CB_GETDROPPEDSTATE, 0, 0);
      const bool shifted = (::GetKeyState(VK_SHIFT) | ::GetKeyState(VK_CONTROL) | ::GetKeyState(VK_MENU)) & 0x8000;
      if (dropped || shifted) return false;
      ui::TreeGrid* tree = tree_;
      End(true);
      if (tree) ::PostMessageW(tree->Handle(), WM_KEYDOWN, key, 0);
      return true;
    }
  }
  return false;
}

LRESULT CALLBACK TPropertyEditLink::EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                             DWORD_PTR self) {
  auto& link = *reinterpret_cast<TPropertyEditLink*>(self);
  if ((message == WM_KEYDOWN || message == WM_CHAR) && link.Key(message, wParam)) return 0;
  if (message == WM_GETDLGCODE) return DLGC_WANTALLKEYS | ::DefSubclassProc(window, message, wParam, lParam);
  if (message == WM_KILLFOCUS) {
    const LRESULT result = ::DefSubclassProc(window, message, wParam, lParam);
    const HWND next = reinterpret_cast<HWND>(wParam);
    // Focus moving into the combo's own list keeps the edit going.
    if (link.Editing() && next != link.combo_.Handle()) link.End(true);
    return result;
  }
  return ::DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace startup
