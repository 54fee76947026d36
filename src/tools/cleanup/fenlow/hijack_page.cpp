#include "hijack_page.h"

#include "addons.h"
#include "platform/error.h"
#include "target_dialog.h"
#include "texts.h"
#include "ui/message_box.h"

namespace fenlow {

std::wstring HijackPage::HijackList::Text(ui::RowId row, int column) {
  const HijackItem& item = items[row];
  return column == 0 ? item.caption : column == 1 ? item.current : item.target;
}

HijackPage::HijackPage(ui::Form& form)
    : form_(form),
      vtreeSettings_(form, list_, {.tree = false}),
      gbDetails_(form),
      mmDetails_(form, ui::Edit::kReadOnlyText, 300),
      lbchange_(form, foundation::Text(text::ChangeTarget)),
      cbCheckAll_(form, foundation::Text(text::CheckAll)),
      btnrestore_(form, foundation::Text(text::RestoreHijack)) {
  askTarget = [this](std::wstring_view caption, std::wstring_view prompt, std::wstring_view preset) {
    TargetDialog dialog(form_, caption, prompt, preset);
    return dialog.Ask();
  };
  vtreeSettings_.SetColumns(
      {{.caption = ui::PlainText(foundation::Text(text::Setting)), .width = 190, .sortable = false},
       {.caption = ui::PlainText(foundation::Text(text::Current)), .width = 230, .sortable = false},
       {.caption = ui::PlainText(foundation::Text(text::Target)), .width = 230, .fills = true, .sortable = false}});
  vtreeSettings_.OnSelectionChanged = [this] { vtreeSettingsChange(); };
  gbDetails_.SetText(foundation::Text(text::Details));
  lbchange_.SetIcon(ui::NamedIcon(L"edit", 16));
  lbchange_.OnClick = [this] { lbchangeClick(); };
  cbCheckAll_.OnClick = [this] { cbCheckAllClick(); };
  btnrestore_.SetIcon(ui::NamedIcon(L"restore", 16));
  btnrestore_.OnClick = [this] { btnrestoreClick(); };
}

ui::Box HijackPage::Layout() {
  return ui::Column(
      {ui::Stretch(vtreeSettings_),
       ui::Framed{
           &gbDetails_, ui::Column({ui::Stretch(mmDetails_), ui::Row({ui::Gap{}, lbchange_})}), {10, 20, 10, 10}},
       ui::Row({cbCheckAll_, ui::Gap{}, btnrestore_})});
}

void HijackPage::Show() {
  if (loaded_) return;
  loaded_ = true;
  list_.items = LoadHijackItems();
  vtreeSettings_.Reload();
  cbCheckAll_.SetChecked(true);
  cbCheckAllClick();
  if (!list_.items.empty()) vtreeSettings_.Select(0);
  vtreeSettingsChange();
}

void HijackPage::vtreeSettingsChange() {
  const ui::RowId row = vtreeSettings_.SelectedRow();
  if (row == ui::kNoRow || row >= list_.items.size()) {
    gbDetails_.SetText(foundation::Text(text::Details));
    mmDetails_.SetText({});
    return;
  }
  const HijackItem& item = list_.items[row];
  gbDetails_.SetText(item.caption + L" " + foundation::Text(text::Details));
  const auto plain = [](foundation::TextId id) { return ui::PlainText(foundation::Text(id)); };
  mmDetails_.SetText(item.description + L"\r\n\r\n" + plain(text::Current) + L": " + item.current + L"\r\n" +
                     plain(text::Target) + L": " + item.target + L"\r\n" + plain(text::BuiltIn) + L": " + item.builtIn);
}

void HijackPage::cbCheckAllClick() {
  for (HijackItem& item : list_.items) item.checked = cbCheckAll_.Checked();
  vtreeSettings_.Refresh();
}

void HijackPage::btnrestoreClick() {
  if (ui::MessageBox(form_.Handle(), foundation::Text(text::ConfirmRestore), foundation::Text(text::Warning),
                     MB_ICONWARNING | MB_OKCANCEL) != IDOK) {
    return;
  }
  if (const Status backup = TakeBrowserBackup(); !backup) {
    ui::MessageBox(form_.Handle(), foundation::Text(text::BackupFailed, platform::ErrorText(backup)),
                   foundation::Text(text::Error), MB_ICONERROR);
    return;
  }
  const std::vector<std::wstring> failed = RestoreHijacked(list_.items);
  size_t checked = 0;
  for (const HijackItem& item : list_.items) checked += item.checked ? 1 : 0;
  const std::wstring written = std::to_wstring(checked - failed.size());
  vtreeSettings_.Refresh();
  vtreeSettingsChange();
  if (failed.empty()) {
    ui::MessageBox(form_.Handle(), foundation::Text(text::Restored, written), foundation::Text(text::Information),
                   MB_ICONINFORMATION);
    return;
  }
  std::wstring names;
  for (const std::wstring& name : failed) names += L"\r\n" + name;
  ui::MessageBox(form_.Handle(), foundation::Text(text::NotRestored, written, names), foundation::Text(text::Warning),
                 MB_ICONWARNING);
}

void HijackPage::lbchangeClick() {
  const ui::RowId row = vtreeSettings_.SelectedRow();
  if (row == ui::kNoRow || row >= list_.items.size()) return;
  HijackItem& item = list_.items[row];
  item.target = askTarget(foundation::Text(text::TargetCaption), foundation::Text(text::TargetPrompt, item.caption),
                          item.builtIn);
  SaveTarget(item);
  vtreeSettings_.Refresh();
  vtreeSettingsChange();
}

}  // namespace fenlow
