#include "ignore_window.h"

#include "platform/error.h"
#include "repair.h"
#include "texts.h"
#include "ui/message_box.h"

namespace corvand {

Tfrmignorereg::Tfrmignorereg(ui::Window* owner, formats::Strings& list)
    : ui::Form(owner, foundation::Text(text::IgnoreListManager), Kind::kDialog),
      list_(list),
      lblExplained_(*this, foundation::Text(text::IgnoreListExplained, foundation::Text(text::RegistryCleaner)), 480),
      lvIgnore_(*this, rows_, {.tree = false, .header = false}),
      actremove_(foundation::Text(text::Delete)),
      btnDelete_(*this),
      btnok_(*this, foundation::Text(text::Ok)),
      btncancel_(*this, foundation::Text(text::Cancel)) {
  for (const std::wstring& entry : list_) {
    const bool off = entry.starts_with(L';');
    rows_.entries.push_back(off ? entry.substr(1) : entry);
    rows_.ticked.push_back(!off);
  }
  lvIgnore_.SetColumns({{.caption = foundation::Text(text::IgnoreColumn), .width = 400, .fills = true}});
  lvIgnore_.Reload();
  actremove_.EnabledWhile([this] { return lvIgnore_.SelectedRow() != ui::kNoRow; });
  actremove_.OnExecute([this] { actremoveExecute(); });
  AddAction(actremove_);
  lvIgnore_.OnSelectionChanged = [this] { UpdateActions(); };
  btnDelete_.SetAction(actremove_);
  btnDelete_.SetIcon(ui::NamedIcon(L"delete", 16));
  btnok_.OnClick = [this] { btnokClick(); };
  btncancel_.OnClick = [this] { Close(IDCANCEL); };
  SetDefaultButton(btnok_);
  SetCancelButton(btncancel_);
  SetLayout(ui::Column({lblExplained_, ui::Stretch(lvIgnore_), ui::Row({btnDelete_, ui::Gap{}, btnok_, btncancel_})}));
  FitToContent(520, 360);
}

void Tfrmignorereg::actremoveExecute() {
  const ui::RowId row = lvIgnore_.SelectedRow();
  if (row == ui::kNoRow) return;
  rows_.entries.erase(rows_.entries.begin() + row);
  rows_.ticked.erase(rows_.ticked.begin() + row);
  lvIgnore_.Reload();
  UpdateActions();
}

void Tfrmignorereg::btnokClick() {
  formats::Strings list;
  for (size_t i = 0; i < rows_.entries.size(); ++i) list.push_back((rows_.ticked[i] ? L"" : L";") + rows_.entries[i]);
  if (const Status stored = StoreIgnoreList(list); !stored) {
    ui::MessageBox(Handle(), platform::ErrorText(stored), foundation::Text(text::Warning), MB_ICONWARNING);
    return;
  }
  list_ = std::move(list);
  Close(IDOK);
}

}  // namespace corvand
