#include "addon_page.h"

#include "platform/error.h"
#include "platform/shell.h"
#include "texts.h"
#include "ui/message_box.h"

namespace fenlow {
namespace {

constexpr COLORREF kGray = RGB(128, 128, 128), kRed = RGB(255, 0, 0);

foundation::TextId HeadingOf(AddonKind kind) {
  return foundation::TextId{text::HelperObjectsHeading.value + static_cast<int>(kind)};
}

}  // namespace

std::wstring AddonPage::AddonList::Text(ui::RowId row, int column) {
  const AddonItem& item = items[row];
  switch (column) {
    case 0: return item.displayName;
    case 1: return item.company;
    case 2: return item.fileName.empty() ? ui::PlainText(foundation::Text(text::NoFile)) : item.fileName;
    default: return ui::PlainText(foundation::Text(item.damaged ? text::Damaged : text::Intact));
  }
}

AddonPage::AddonPage(ui::Form& form, AddonKind kind)
    : form_(form),
      kind_(kind),
      lblHeading_(form, {}, 560),
      vtreeAddons_(form, list_, {.tree = false}),
      btnproperties_(form),
      btndelete_(form),
      btnblock_(form) {
  list_.activeX = kind == AddonKind::kActiveX;
  lblHeading_.SetText(foundation::Text(HeadingOf(kind)));
  std::vector<ui::TreeGridColumn> columns = {
      {.caption = ui::PlainText(foundation::Text(text::Name)), .width = 220, .sortable = false},
      {.caption = ui::PlainText(foundation::Text(text::Company)), .width = 150, .sortable = false},
      {.caption = ui::PlainText(foundation::Text(text::AddonFile)),
       .width = 220,
       .fills = !list_.activeX,
       .sortable = false}};
  if (list_.activeX) columns.push_back({.caption = {}, .width = 90, .fills = true, .sortable = false});
  vtreeAddons_.SetColumns(std::move(columns));
  vtreeAddons_.OnSelectionChanged = [this] { vtreeAddonsChange(); };
  vtreeAddons_.OnPaintCell = [this](ui::TreeGridCell& cell) { return vtreeAddonsDrawNode(cell); };
  actproperties_.SetCaption(foundation::Text(text::Properties));
  actdelete_.SetCaption(foundation::Text(text::RemoveAddon));
  actblock_.SetCaption(foundation::Text(text::Block));
  actproperties_.EnabledWhile([this] { return Selected() && !Selected()->fileName.empty(); });
  actdelete_.EnabledWhile([this] { return Selected() != nullptr; });
  actblock_.EnabledWhile([this] { return Selected() != nullptr; });
  actproperties_.OnExecute([this] { actpropertiesExecute(); });
  actdelete_.OnExecute([this] { actdeleteExecute(); });
  actblock_.OnExecute([this] { actblockExecute(); });
  for (ui::Action* action : {&actproperties_, &actdelete_, &actblock_}) form.AddAction(*action);
  btnproperties_.SetAction(actproperties_);
  btnproperties_.SetIcon(ui::NamedIcon(L"properties", 16));
  btndelete_.SetAction(actdelete_);
  btndelete_.SetIcon(ui::NamedIcon(L"delete", 16));
  btnblock_.SetAction(actblock_);
  btnblock_.SetIcon(ui::NamedIcon(L"stop", 16));
}

ui::Box AddonPage::Layout() {
  return ui::Column(
      {lblHeading_, ui::Stretch(vtreeAddons_), ui::Row({ui::Gap{}, btnproperties_, btndelete_, btnblock_})});
}

void AddonPage::Show() {
  if (loaded_) return;
  loaded_ = true;
  list_.items = ListAddons(kind_);
  vtreeAddons_.Reload();
  if (!list_.items.empty()) vtreeAddons_.Select(0);
  vtreeAddonsChange();
}

void AddonPage::SelectItem(size_t index) { vtreeAddons_.Select(static_cast<ui::RowId>(index)); }

AddonItem* AddonPage::Selected() {
  const ui::RowId row = vtreeAddons_.SelectedRow();
  return row == ui::kNoRow || row >= list_.items.size() ? nullptr : &list_.items[row];
}

void AddonPage::vtreeAddonsChange() {
  const AddonItem* item = Selected();
  const bool blocked = item && item->blocked;
  actblock_.SetCaption(foundation::Text(blocked ? text::Unblock : text::Block));
  btnblock_.SetIcon(ui::NamedIcon(blocked ? L"restore" : L"stop", 16));
  form_.UpdateActions();
}

bool AddonPage::vtreeAddonsDrawNode(ui::TreeGridCell& cell) {
  const AddonItem& item = list_.items[cell.row];
  if (!cell.selected) {
    if (item.blocked) {
      cell.colour = kGray;
    } else if (item.damaged) {
      cell.colour = kRed;
    }
  }
  if (cell.column != 0 || !item.blocked) return false;
  // The name, then the blocked mark in red beside it.
  const int saved = ::SaveDC(cell.dc);
  ::SelectObject(cell.dc, cell.font);
  ::SetBkMode(cell.dc, TRANSPARENT);
  RECT bounds = cell.bounds;
  bounds.left += ui::Scale(2);
  const UINT flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
  ::SetTextColor(cell.dc, cell.colour);
  ::DrawTextW(cell.dc, cell.text.c_str(), static_cast<int>(cell.text.size()), &bounds, flags);
  RECT measured = bounds;
  ::DrawTextW(cell.dc, cell.text.c_str(), static_cast<int>(cell.text.size()), &measured, flags | DT_CALCRECT);
  bounds.left = measured.right;
  // The language file cannot keep a leading space, so the gap before the mark is put here.
  std::wstring mark = ui::PlainText(foundation::Text(text::BlockedMark));
  if (!mark.starts_with(L' ')) mark.insert(0, 1, L' ');
  ::SetTextColor(cell.dc, cell.selected ? cell.colour : kRed);
  ::DrawTextW(cell.dc, mark.c_str(), static_cast<int>(mark.size()), &bounds, flags);
  ::RestoreDC(cell.dc, saved);
  return true;
}

void AddonPage::Report(foundation::TextId what, const AddonItem& item, Status why) {
  ui::MessageBox(form_.Handle(), foundation::Text(what, item.displayName, platform::ErrorText(why)),
                 foundation::Text(text::Error), MB_ICONERROR);
}

void AddonPage::actblockExecute() {
  AddonItem* item = Selected();
  if (!item) return;
  const bool blocked = item->blocked;
  if (ui::MessageBox(form_.Handle(),
                     foundation::Text(blocked ? text::ConfirmUnblock : text::ConfirmBlock, item->displayName),
                     foundation::Text(text::Warning), MB_ICONWARNING | MB_YESNOCANCEL) != IDYES) {
    return;
  }
  if (!blocked) {
    if (const Status backup = TakeBrowserBackup(); !backup) {
      ui::MessageBox(form_.Handle(), foundation::Text(text::BackupFailed, platform::ErrorText(backup)),
                     foundation::Text(text::Error), MB_ICONERROR);
      return;
    }
  }
  if (const Status moved = blocked ? Unblock(kind_, *item) : Block(kind_, *item); !moved) {
    Report(blocked ? text::UnblockFailed : text::BlockFailed, *item, moved);
  }
  vtreeAddons_.Refresh();
  vtreeAddonsChange();
}

void AddonPage::actdeleteExecute() {
  AddonItem* item = Selected();
  if (!item) return;
  if (ui::MessageBox(form_.Handle(), foundation::Text(text::ConfirmRemove, item->displayName),
                     foundation::Text(text::Warning), MB_ICONWARNING | MB_YESNOCANCEL) != IDYES) {
    return;
  }
  if (const Status backup = TakeBrowserBackup(); !backup) {
    ui::MessageBox(form_.Handle(), foundation::Text(text::BackupFailed, platform::ErrorText(backup)),
                   foundation::Text(text::Error), MB_ICONERROR);
    return;
  }
  if (const Status removed = Remove(kind_, *item); !removed) {
    Report(text::RemoveFailed, *item, removed);
    return;
  }
  list_.items.erase(list_.items.begin() + (item - list_.items.data()));
  vtreeAddons_.Reload();
  if (!list_.items.empty()) vtreeAddons_.Select(0);
  vtreeAddonsChange();
}

void AddonPage::actpropertiesExecute() {
  if (const AddonItem* item = Selected(); item && !item->fileName.empty()) {
    Ignore(platform::ShowFileProperties(item->fileName, form_.Handle()));
  }
}

}  // namespace fenlow
