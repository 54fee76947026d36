#include "add_entry_window.h"

#include "engines/startup/startup_locations.h"
#include "formats/strings.h"
#include "platform/error.h"
#include "platform/shell.h"
#include "startup_changes.h"
#include "texts.h"
#include "ui/message_box.h"

namespace startup {

TfrmAddentry::TfrmAddentry(ui::Window* owner, const TStartupItem* editing)
    : ui::Form(owner, ui::PlainText(foundation::Text(editing ? text::EditCaption : text::AddCaption)), Kind::kDialog,
               false),
      editing_(editing),
      lblLine_(*this, foundation::Text(text::AddEntryLine), 420),
      lblName_(*this, foundation::Text(text::Name) + L":"),
      lblCommand_(*this, foundation::Text(text::Command) + L":"),
      lblPlace_(*this, foundation::Text(text::Location) + L":"),
      edtName_(*this, ui::Edit::kLine, 300),
      edtCommand_(*this, ui::Edit::kLine, 300),
      btnBrowse_(*this, foundation::Text(text::Browse)),
      cboPlace_(*this, false, 300),
      btnOK_(*this, foundation::Text(text::Ok)),
      btnCancel_(*this, foundation::Text(text::Cancel)) {
  formats::Strings labels;
  for (const engines::StartupLocation& place : engines::StartupLocations()) labels.emplace_back(place.label);
  cboPlace_.SetItems(labels);
  cboPlace_.Select(kDefaultKind - 1);
  if (editing_) {
    edtName_.SetText(editing_->name);
    edtCommand_.SetText(editing_->command);
    cboPlace_.Select(std::clamp(editing_->kind, 1, 15) - 1);
  }
  btnBrowse_.OnClick = [this] { btnBrowseClick(); };
  btnOK_.OnClick = [this] { btnOKClick(); };
  btnCancel_.modalResult = IDCANCEL;
  SetDefaultButton(btnOK_);
  SetCancelButton(btnCancel_);
  // The labels share one width, so that the fields start in one column.
  long width = 0;
  for (const ui::Label* label : {&lblName_, &lblCommand_, &lblPlace_}) width = std::max(width, label->Preferred().cx);
  for (ui::Label* label : {&lblName_, &lblCommand_, &lblPlace_}) label->minimumWidth = width;
  SetLayout(
      ui::Column({lblLine_, ui::Space{4}, ui::Row({lblName_, ui::Stretch(edtName_)}),
                  ui::Row({lblCommand_, ui::Stretch(edtCommand_), btnBrowse_}),
                  ui::Row({lblPlace_, ui::Stretch(cboPlace_)}), ui::Space{6}, ui::Row({ui::Gap{}, btnOK_, btnCancel_})},
                 8));
  FitToContent(480);
}

void TfrmAddentry::btnBrowseClick() {
  if (const auto chosen = platform::ChooseFile(
          Handle(), L"Programs (*.exe;*.com;*.bat)|*.exe;*.com;*.bat|All files(*.*)|*.*", edtCommand_.Text())) {
    edtCommand_.SetText(QuotedProgram(*chosen));
  }
}

void TfrmAddentry::btnOKClick() {
  const std::wstring name = formats::Trim(edtName_.Text()), command = formats::Trim(edtCommand_.Text());
  if (name.empty()) {
    ui::MessageBox(Handle(), foundation::Text(text::NameMissing), foundation::Text(text::Warning), MB_ICONWARNING);
    edtName_.Focus();
    return;
  }
  if (command.empty()) {
    ui::MessageBox(Handle(), foundation::Text(text::CommandMissing), foundation::Text(text::Warning), MB_ICONWARNING);
    edtCommand_.Focus();
    return;
  }
  const int kind = std::max(cboPlace_.Selected(), 0) + 1;
  if (!engines::SplitCommandLine(command).found &&
      ui::MessageBox(Handle(), foundation::Text(text::ProgramMissing), foundation::Text(text::Warning),
                     MB_ICONWARNING | MB_OKCANCEL) != IDOK) {
    return;
  }
  auto placed = PlaceEntry({name, command, kind}, editing_);
  if (!placed) {
    const Status why = placed.Error();
    const std::wstring message = why == error::FileExists    ? foundation::Text(text::NameTaken, name)
                                 : why == error::InvalidName ? foundation::Text(text::NameNotPlain)
                                 : why == error::NotSupported
                                     ? foundation::Text(text::FileKept, editing_ ? editing_->fileName : name)
                                     : foundation::Text(text::ChangeFailed, name, platform::ErrorText(why));
    ui::MessageBox(Handle(), message, foundation::Text(text::Warning), MB_ICONWARNING);
    edtName_.Focus();
    return;
  }
  placed_ = std::move(*placed);
  Close(IDOK);
}

}  // namespace startup
