#include "options_dialog.h"

#include "add_clude.h"
#include "add_type.h"
#include "foundation/tool_services.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "texts.h"
#include "ui/message_box.h"

namespace scarrow {

TfrmOptions::TfrmOptions(ui::Window* owner)
    : ui::Form(owner, foundation::Text(text::Options)),
      options_(LoadCleanerOptions()),
      typeList_(options_.types),
      excludeList_(options_.exclude),
      includeList_(options_.include),
      tabs_(*this),
      lblTypes_(*this, foundation::Text(text::TypesLine), 420),
      lblExclude_(*this, foundation::Text(text::ExcludeLine), 420),
      lblInclude_(*this, foundation::Text(text::IncludeLine), 420),
      lvJunktype_(*this, typeList_, {.tree = false}),
      lvExclude_(*this, excludeList_, {.tree = false}),
      lvInclude_(*this, includeList_, {.tree = false}),
      btnAdd_(*this, foundation::Text(text::Add)),
      btnremove_(*this, foundation::Text(text::Remove)),
      btndefault_(*this, foundation::Text(text::Default)),
      btnExAdd_(*this, foundation::Text(text::Add)),
      btnExRemove_(*this, foundation::Text(text::Remove)),
      btnInAdd_(*this, foundation::Text(text::Add)),
      btnInRemove_(*this, foundation::Text(text::Remove)),
      btnHelp_(*this, foundation::Text(text::Help)),
      btnOk_(*this, foundation::Text(text::Ok)),
      btnCancel_(*this, foundation::Text(text::Cancel)) {
  lvJunktype_.SetColumns({{.caption = foundation::Text(text::FileTypeColumn), .width = 110},
                          {.caption = foundation::Text(text::Description), .width = 260, .fills = true}});
  lvJunktype_.SetImages(platform::SystemImageList(true));
  // Every other row shaded, so that a long list of types reads across.
  lvJunktype_.OnRowBackground = [](ui::RowId row) { return row % 2 ? RGB(222, 222, 222) : CLR_INVALID; };
  lvExclude_.SetColumns({{.caption = foundation::Text(text::FolderColumn), .width = 360, .fills = true}});
  lvInclude_.SetColumns({{.caption = foundation::Text(text::IncludeFolderColumn), .width = 360, .fills = true}});
  btnAdd_.OnClick = [this] { btnAddClick(); };
  btnremove_.OnClick = [this] { RemoveSelected(lvJunktype_, true, nullptr); };
  btndefault_.OnClick = [this] { btndefaultClick(); };
  btnExAdd_.OnClick = [this] { AddFolder(true); };
  btnExRemove_.OnClick = [this] { RemoveSelected(lvExclude_, false, &options_.exclude); };
  btnInAdd_.OnClick = [this] { AddFolder(false); };
  btnInRemove_.OnClick = [this] { RemoveSelected(lvInclude_, false, &options_.include); };
  btnHelp_.OnClick = [this] { foundation::ShowHelp(Handle(), foundation::help_page::kScarrow); };
  btnOk_.OnClick = [this] { btnOkClick(); };
  btnCancel_.modalResult = IDCANCEL;
  SetDefaultButton(btnOk_);
  SetCancelButton(btnCancel_);
  tabs_.Add(foundation::Text(text::GeneralTab),
            ui::Column({lblTypes_, ui::Stretch(lvJunktype_), ui::Row({btnAdd_, btnremove_, ui::Gap{}, btndefault_})}));
  tabs_.Add(foundation::Text(text::ExcludeTab),
            ui::Column({lblExclude_, ui::Stretch(lvExclude_), ui::Row({btnExAdd_, btnExRemove_, ui::Gap{}})}));
  tabs_.Add(foundation::Text(text::IncludeTab),
            ui::Column({lblInclude_, ui::Stretch(lvInclude_), ui::Row({btnInAdd_, btnInRemove_, ui::Gap{}})}));
  SetLayout(ui::Column({ui::Stretch(tabs_), ui::Row({btnHelp_, ui::Gap{}, btnOk_, btnCancel_})}));
  FitToContent(480, 420);
  Reload();
}

void TfrmOptions::Icons() {
  typeList_.icons.clear();
  for (const JunkType& type : options_.types) typeList_.icons.push_back(platform::TypeIconIndex(type.mask));
}

void TfrmOptions::Reload() {
  Icons();
  lvJunktype_.Reload();
  lvExclude_.Reload();
  lvInclude_.Reload();
}

void TfrmOptions::btnAddClick() {
  TfrmAddtype add(this);
  if (add.ShowModal() != IDOK) return;
  const std::wstring mask(formats::Trim(add.Mask()));
  std::wstring description(formats::Trim(add.Description()));
  if (description.empty()) description = foundation::GetFileTypeName(mask);
  options_.types.push_back({mask, description, false});
  Reload();
  lvJunktype_.Select(static_cast<ui::RowId>(options_.types.size() - 1));
}

void TfrmOptions::AddFolder(bool exclude) {
  TfrmAddclude add(this, foundation::Text(exclude ? text::ExcludeTab : text::IncludeTab));
  if (add.ShowModal() != IDOK) return;
  (exclude ? options_.exclude : options_.include).push_back({std::wstring(formats::Trim(add.Folder())), true});
  Reload();
}

void TfrmOptions::RemoveSelected(ui::TreeGrid& grid, bool types, std::vector<FolderMask>* folders) {
  const ui::RowId row = grid.SelectedRow();
  if (row == ui::kNoRow) return;
  if (types) {
    options_.types.erase(options_.types.begin() + row);
  } else {
    folders->erase(folders->begin() + row);
  }
  Reload();
}

void TfrmOptions::btndefaultClick() {
  options_.types = LoadJunkTypes(DefaultMasks(ReadJunkInfo(platform::ProgramFolder())));
  Reload();
}

void TfrmOptions::btnOkClick() {
  const HCURSOR previous = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
  const Status saved = SaveCleanerOptions(options_);
  ::SetCursor(previous);
  if (!saved) {
    ui::MessageBox(Handle(), foundation::Text(text::OptionsNotSaved, platform::ErrorText(saved)),
                   foundation::Text(text::Error), MB_ICONERROR);
    return;
  }
  Close(IDOK);
}

}  // namespace scarrow
