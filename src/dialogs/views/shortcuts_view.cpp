#include "dialogs/views/shortcuts_view.h"

#include <shlobj.h>

#include "dialogs/texts.h"
#include "foundation/paths.h"
#include "foundation/shell_services.h"
#include "foundation/texts.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/handle.h"
#include "platform/shell.h"
#include "ui/message_box.h"

namespace dialogs {
namespace {

enum { kTick, kUntick, kInvert };

std::wstring Plain(foundation::TextId id) { return ui::PlainText(foundation::Text(id)); }

}  // namespace

TfrmShortcuts::TfrmShortcuts(ui::Window* owner) : TfrmShortcuts(owner, foundation::Results().shortcuts) {}

TfrmShortcuts::TfrmShortcuts(ui::Window* owner, std::vector<foundation::ShortcutsData>& items)
    : ui::Form(owner, {}, Kind::kDialog, true),
      items_(items),
      heading_(*this, ui::ProgramIcon(32), {}, {}, 560),
      lvShortcuts_(*this, rows_, {.tree = false, .multipleSelection = false}),
      btnfix_(*this),
      btnchkall_(*this),
      btnchknone_(*this),
      btnchkinvert_(*this),
      btnfolder_(*this),
      btnproperties_(*this),
      btnOK_(*this),
      btnCancel_(*this) {
  SetText(Plain(text::BrokenShortcuts));
  heading_.SetTexts(foundation::Text(text::BrokenShortcuts), foundation::Text(text::ShortcutsLine));
  lvShortcuts_.SetImages(platform::SystemImageList(true));
  lvShortcuts_.SetColumns({{.caption = Plain(text::Name), .width = 170},
                           {.caption = Plain(text::ShortcutTarget), .width = 150},
                           {.caption = Plain(text::ShortcutFolder), .width = 220},
                           {.caption = Plain(text::Description), .width = 200, .fills = true}});
  std::vector<TableModel::Row> rows;
  for (const auto& item : items_) {
    rows.push_back({.cells = {platform::FileNameOf(item.path), item.target,
                              platform::ExcludeTrailingSlash(platform::ParentFolder(item.path)), item.description},
                    .icon = platform::FileIconIndex(item.path),
                    .check = item.checked ? ui::Check::kChecked : ui::Check::kUnchecked});
  }
  rows_.Assign(std::move(rows));
  lvShortcuts_.Reload();

  const std::pair<ui::Action*, foundation::TextId> actions[] = {
      {&actfix_, text::Repair},        {&actchkall_, text::CheckAll},
      {&actchknone_, text::CheckNone}, {&actchkinvert_, text::CheckInvert},
      {&actfolder_, text::OpenFolder}, {&actproperties_, text::Properties}};
  for (const auto& [action, id] : actions) {
    action->SetCaption(foundation::Text(id));
    AddAction(*action);
  }
  const auto selected = [this] { return lvShortcuts_.SelectedRow() != ui::kNoRow; };
  actfix_.EnabledWhile([this] {
    const ui::RowId row = lvShortcuts_.SelectedRow();
    return row != ui::kNoRow && !items_[row].isFolder;
  });
  actfolder_.EnabledWhile(selected);
  actproperties_.EnabledWhile(selected);
  actfix_.OnExecute([this] { actfixExecute(); });
  actchkall_.OnExecute([this] { actchkallExecute(); });
  actchknone_.OnExecute([this] { actchknoneExecute(); });
  actchkinvert_.OnExecute([this] { actchkinvertExecute(); });
  actfolder_.OnExecute([this] { actfolderExecute(); });
  actproperties_.OnExecute([this] { actpropertiesExecute(); });
  btnfix_.SetAction(actfix_);
  btnchkall_.SetAction(actchkall_);
  btnchknone_.SetAction(actchknone_);
  btnchkinvert_.SetAction(actchkinvert_);
  btnfolder_.SetAction(actfolder_);
  btnproperties_.SetAction(actproperties_);
  for (ui::Action* action : {&actfix_, &actfolder_, &actproperties_}) menu_.Add(*action);
  menu_.AddSeparator();
  for (ui::Action* action : {&actchkall_, &actchknone_, &actchkinvert_}) menu_.Add(*action);
  lvShortcuts_.OnContextMenu = [this](POINT screen) { menu_.Popup(*this, screen); };

  btnOK_.SetText(foundation::Text(text::Ok));
  btnCancel_.SetText(foundation::Text(text::Cancel));
  btnOK_.OnClick = [this] { btnOKClick(); };
  btnCancel_.modalResult = IDCANCEL;
  SetDefaultButton(btnOK_);
  SetCancelButton(btnCancel_);
  SetLayout(
      ui::Column({heading_.Layout(), ui::Stretch(lvShortcuts_),
                  ui::Row({btnchkall_, btnchknone_, btnchkinvert_, ui::Gap{}, btnfolder_, btnproperties_, btnfix_}),
                  ui::Row({ui::Gap{}, btnOK_, btnCancel_})},
                 9));
  FitToContent(720, 420);
  if (lvShortcuts_.ShownCount() > 0) lvShortcuts_.Select(lvShortcuts_.ShownRow(0));
}

std::wstring TfrmShortcuts::PathOf(ui::RowId row) const {
  return platform::IncludeTrailingSlash(rows_.At(row).cells[kFolder]) + rows_.At(row).cells[kFile];
}

void TfrmShortcuts::btnOKClick() {
  for (size_t i = 0; i < items_.size() && i < rows_.Rows().size(); ++i) {
    items_[i].checked = rows_.Ticked(static_cast<ui::RowId>(i));
  }
  Close(IDOK);
}

void TfrmShortcuts::SetAll(int how) {
  for (ui::RowId row = 0; row < rows_.Rows().size(); ++row) {
    const bool ticked = how == kTick ? true : how == kUntick ? false : !rows_.Ticked(row);
    rows_.At(row).check = ticked ? ui::Check::kChecked : ui::Check::kUnchecked;
  }
  lvShortcuts_.Refresh();
}

void TfrmShortcuts::actchkallExecute() { SetAll(kTick); }
void TfrmShortcuts::actchknoneExecute() { SetAll(kUntick); }
void TfrmShortcuts::actchkinvertExecute() { SetAll(kInvert); }

void TfrmShortcuts::actfolderExecute() {
  const ui::RowId row = lvShortcuts_.SelectedRow();
  if (row == ui::kNoRow) return;
  Ignore(platform::ShellRun({.file = rows_.At(row).cells[kFolder], .verb = L"explore", .owner = Handle()}));
}

void TfrmShortcuts::actpropertiesExecute() {
  const ui::RowId row = lvShortcuts_.SelectedRow();
  if (row == ui::kNoRow) return;
  Ignore(platform::ShowFileProperties(PathOf(row), Handle()));
}

void TfrmShortcuts::actfixExecute() {
  const ui::RowId row = lvShortcuts_.SelectedRow();
  if (row == ui::kNoRow || items_[row].isFolder) return;
  const std::wstring shortcut = PathOf(row);
  const auto chosen = chooseTarget
                          ? chooseTarget(shortcut)
                          : platform::ChooseFile(Handle(), Plain(text::AllFiles), {}, Plain(text::ChooseTarget));
  if (!chosen) return;
  const platform::ComScope com;
  const auto retargeted = foundation::RetargetShortcut(shortcut, *chosen);
  if (!retargeted) {
    // The shortcut keeps what it held, and so does its row.
    ui::MessageBox(Handle(), foundation::Text(text::ShortcutNotChanged, platform::ErrorText(retargeted.Error())),
                   foundation::Text(text::Warning), MB_ICONWARNING);
    return;
  }
  const std::wstring& held = *retargeted;
  rows_.At(row).cells[kTarget] = held;
  items_[row].target = held;
  // A shortcut that still leads nowhere stays marked.
  rows_.At(row).check = foundation::PathExists(held) ? ui::Check::kUnchecked : ui::Check::kChecked;
  lvShortcuts_.Refresh();
}

}  // namespace dialogs
