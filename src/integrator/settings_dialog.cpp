#include "settings_dialog.h"

#include <algorithm>

#include "autocare_options.h"
#include "formats/strings.h"
#include "foundation/globals.h"
#include "platform/files.h"
#include "texts.h"
#include "ui/message_box.h"

namespace integrator {
namespace {

constexpr foundation::TextId kContextMenuCaptions[] = {text::MenuAnalyze,    text::MenuWipe,  text::MenuEncrypt,
                                                       text::MenuDecrypt,    text::MenuSplit, text::MenuJoin,
                                                       text::MenuEmptyFolder};
constexpr foundation::TextId kKeepChoices[] = {text::KeepDays7,  text::KeepDays14, text::KeepDays21, text::KeepDays30,
                                               text::KeepDays60, text::KeepDays90, text::KeepForever};

ui::TreeGridOptions PlainList() { return {.tree = false, .header = false}; }

}  // namespace

TfrmSettings::TfrmSettings(ui::Window* owner, Shared& shared, std::wstring programFolder)
    : ui::Form(owner, {}, Kind::kDialog, true),
      pages(*this),
      lblLanguage(*this),
      cboLanguage(*this, false, 220),
      cbAutoLoad(*this),
      cbMinitotray(*this),
      cbShowBalloonMinitotray(*this),
      gbContextMenu(*this),
      lblContextMenu(*this, {}, 380),
      lvContextMenu(*this, contextMenuRows, PlainList()),
      gbUpdate(*this),
      cbAutoUpdate(*this),
      lbupdate(*this),
      lbupdateScheduleStr(*this),
      btnAutoUpdate(*this),
      gbTracks(*this),
      cbTracks(*this),
      btnSelTracks(*this),
      gbOneClick(*this),
      cbAutooneclick(*this),
      lboneclick(*this),
      lboneclickScheduleStr(*this),
      btnOneclick(*this),
      btnOptions(*this),
      gbModules(*this),
      lblModules(*this, {}, 400),
      lblModules2(*this, {}, 400),
      lvRestore(*this, moduleRows, PlainList()),
      gbPolicy(*this),
      lblDeleteBackups(*this),
      lblBackupsMax(*this),
      lblBackupsUnit(*this),
      cboDeleteBackups(*this, false, 160),
      seBackupsmax(*this, ui::Edit::kNumber, 60),
      lblIgnoreList(*this, {}, 400),
      lvRegExclude(*this, ignoreRows, PlainList()),
      btnDelete(*this),
      btnOk(*this),
      btnCancel(*this),
      shared_(shared),
      programFolder_(programFolder.empty() ? platform::ProgramFolder() : std::move(programFolder)) {
  LoadCaptions();
  const bool portable = foundation::Globals().portableMode;
  values_ = ReadSettings();

  languages_ = ListLanguages(programFolder_);
  formats::Strings descriptions;
  for (const LanguageFile& language : languages_) descriptions.push_back(language.description);
  cboLanguage.SetItems(descriptions);
  for (size_t i = 0; i < languages_.size(); ++i) {
    if (formats::SameText(languages_[i].file, values_.language)) cboLanguage.Select(static_cast<int>(i));
  }

  for (size_t i = 0; i < values_.contextMenu.size(); ++i) {
    contextMenuRows.rows.push_back({foundation::Text(kContextMenuCaptions[i]), values_.contextMenu[i].on});
  }
  // Of the modules, only the spyware remover's protection is the user's to choose here.
  for (size_t i = 0; i < values_.modules.size(); ++i) {
    if (values_.modules[i].name == L"Guardel") {
      moduleRows.rows.push_back({foundation::Text(text::Spyware), values_.modules[i].on});
      shownModules_.push_back(i);
    }
  }
  formats::Strings keep;
  for (foundation::TextId choice : kKeepChoices) keep.push_back(foundation::Text(choice));
  cboDeleteBackups.SetItems(keep);
  cboDeleteBackups.Select(std::clamp(values_.backupsDelete, 0, static_cast<int>(std::size(kKeepChoices)) - 1));
  seBackupsmax.SetText(std::to_wstring(values_.backupsMax));
  cbTracks.SetChecked(values_.eraseTracks);
  btnSelTracks.Enable(values_.eraseTracks);
  for (const std::wstring& line : values_.ignoredIssues) {
    const IgnoreRow row = ToIgnoreRow(line);
    ignoreRows.rows.push_back({row.caption, row.ticked});
  }
  cbAutoLoad.SetChecked(values_.autoLoad && !portable);
  cbMinitotray.SetChecked(values_.minitotray && !portable);
  cbShowBalloonMinitotray.SetChecked(values_.showBalloon);
  cbShowBalloonMinitotray.Enable(cbMinitotray.Checked());
  ShowSchedule(ScheduledTask::kOneClick, cbAutooneclick, lboneclickScheduleStr);
  ShowSchedule(ScheduledTask::kUpdate, cbAutoUpdate, lbupdateScheduleStr);
  if (portable) {
    for (ui::Control* control : std::initializer_list<ui::Control*>{
             &lvContextMenu, &cbTracks, &btnSelTracks, &cbAutoLoad, &cbMinitotray, &cbAutooneclick, &lboneclick,
             &lboneclickScheduleStr, &btnOneclick, &btnOptions, &cbAutoUpdate, &lbupdate, &lbupdateScheduleStr,
             &btnAutoUpdate}) {
      control->Enable(false);
    }
  }

  cbMinitotray.OnClick = [this] { cbShowBalloonMinitotray.Enable(cbMinitotray.Checked()); };
  cbTracks.OnClick = [this] { btnSelTracks.Enable(cbTracks.Checked()); };
  btnSelTracks.OnClick = [this] {
    shared_.ShowTracksSelection(*this, std::wstring(foundation::kSettingsRoot) + L"\\Settings\\PrivacyTracks");
  };
  btnOptions.OnClick = [this] {
    TfrmAutocareOptions options(this, shared_);
    options.ShowModal();
  };
  cbAutooneclick.OnClick = [this] { ScheduleClick(ScheduledTask::kOneClick, cbAutooneclick, lboneclickScheduleStr); };
  cbAutoUpdate.OnClick = [this] { ScheduleClick(ScheduledTask::kUpdate, cbAutoUpdate, lbupdateScheduleStr); };
  btnOneclick.OnClick = [this] { EditSchedule(ScheduledTask::kOneClick, lboneclickScheduleStr); };
  btnAutoUpdate.OnClick = [this] { EditSchedule(ScheduledTask::kUpdate, lbupdateScheduleStr); };
  lboneclickScheduleStr.MakeLink([this] { EditSchedule(ScheduledTask::kOneClick, lboneclickScheduleStr); });
  lbupdateScheduleStr.MakeLink([this] { EditSchedule(ScheduledTask::kUpdate, lbupdateScheduleStr); });
  btnDelete.OnClick = [this] { btnDeleteClick(); };
  btnOk.OnClick = [this] { btnOkClick(); };
  btnCancel.modalResult = IDCANCEL;
  SetDefaultButton(btnOk);
  SetCancelButton(btnCancel);

  for (ui::TreeGrid* list : {&lvContextMenu, &lvRestore, &lvRegExclude}) {
    list->SetColumns({{.caption = {}, .width = 300, .fills = true, .sortable = false}});
  }
  lvRegExclude.SetEmptyText(ui::PlainText(foundation::Text(text::IgnoreListEmpty)));
  lvContextMenu.Refresh();
  lvRestore.Refresh();
  lvRegExclude.Refresh();

  btnOk.minimumWidth = btnCancel.minimumWidth = btnDelete.minimumWidth = ui::Scale(80);
  const auto framed = [](ui::GroupBox& box, ui::Box inside) {
    return ui::Framed{&box, std::move(inside), box.Insets()};
  };
  pages.Add(
      foundation::Text(text::General),
      ui::Column({ui::Row({lblLanguage, cboLanguage}), cbAutoLoad, cbMinitotray, cbShowBalloonMinitotray,
                  ui::Stretch(framed(gbContextMenu, ui::Column({lblContextMenu, ui::Stretch(lvContextMenu)}))),
                  framed(gbUpdate, ui::Column({cbAutoUpdate, ui::Row({lbupdate, ui::Stretch(lbupdateScheduleStr)}),
                                               ui::Row({ui::Gap{}, btnAutoUpdate})}))}));
  pages.Add(foundation::Text(text::AutoCare),
            ui::Column({framed(gbTracks, ui::Column({cbTracks, ui::Row({ui::Gap{}, btnSelTracks})})),
                        framed(gbOneClick,
                               ui::Column({cbAutooneclick, ui::Row({lboneclick, ui::Stretch(lboneclickScheduleStr)}),
                                           ui::Row({ui::Gap{}, btnOneclick, btnOptions})})),
                        ui::Gap{}}));
  pages.Add(
      foundation::Text(text::RestoreCentre),
      ui::Column({ui::Stretch(framed(gbModules, ui::Column({lblModules, ui::Stretch(lvRestore), lblModules2}))),
                  framed(gbPolicy, ui::Column({ui::Row({lblDeleteBackups, ui::Gap{}, cboDeleteBackups}),
                                               ui::Row({lblBackupsMax, ui::Gap{}, seBackupsmax, lblBackupsUnit})}))}));
  pages.Add(foundation::Text(text::IgnoreList),
            ui::Column({lblIgnoreList, ui::Stretch(lvRegExclude), ui::Row({btnDelete, ui::Gap{}})}));
  pages.ShowTab(kGeneral, false);
  pages.ShowTab(kAutoCare, false);
  pages.Select(kRestoreCenter);
  for (ui::Control* control :
       std::initializer_list<ui::Control*>{&gbUpdate, &cbAutoUpdate, &lbupdate, &lbupdateScheduleStr, &btnAutoUpdate}) {
    pages.ShowControl(*control, false);
  }
  SetLayout(ui::Column({ui::Stretch(pages), ui::Row({ui::Gap{}, btnOk, btnCancel})}, 10));
  FitToContent(480, 400);
}

void TfrmSettings::LoadCaptions() {
  using foundation::Text;
  SetText(ui::PlainText(Text(text::Settings)));
  lblLanguage.SetText(Text(text::LanguageLabel));
  cbAutoLoad.SetText(Text(text::AutoLoad));
  cbMinitotray.SetText(Text(text::Minitotray));
  cbShowBalloonMinitotray.SetText(Text(text::ShowBalloon));
  gbContextMenu.SetText(Text(text::ContextMenuGroup));
  lblContextMenu.SetText(Text(text::ContextMenuLine));
  gbUpdate.SetText(Text(text::UpdateGroup));
  cbAutoUpdate.SetText(Text(text::AutoUpdate));
  lbupdate.SetText(Text(text::ScheduleLabel));
  btnAutoUpdate.SetText(Text(text::ChangeSchedule));
  cbTracks.SetText(Text(text::EraseTracks));
  gbTracks.SetText(Text(text::PrivacyTracks));
  btnSelTracks.SetText(Text(text::SelectTracks));
  gbOneClick.SetText(Text(text::OneClickGroup));
  cbAutooneclick.SetText(Text(text::OneClickScheduled));
  lboneclick.SetText(Text(text::ScheduleLabel));
  btnOneclick.SetText(Text(text::ChangeSchedule));
  btnOptions.SetText(Text(text::Options));
  gbModules.SetText(Text(text::ModulesGroup));
  lblModules.SetText(Text(text::ModulesLine));
  lblModules2.SetText(Text(text::ModulesLine2));
  gbPolicy.SetText(Text(text::PolicyGroup));
  lblDeleteBackups.SetText(Text(text::DeleteBackupsLabel));
  lblBackupsMax.SetText(Text(text::BackupsMaxLabel));
  lblBackupsUnit.SetText(Text(text::BackupsMaxUnit));
  const std::wstring caption = foundation::UnscrambleText(foundation::Special().caption).value_or(L"");
  lblIgnoreList.SetText(Text(text::IgnoreListLine, caption));
  btnDelete.SetText(Text(text::Remove));
  btnOk.SetText(Text(text::Ok));
  btnCancel.SetText(Text(text::Cancel));
}

void TfrmSettings::ShowSchedule(ScheduledTask task, ui::CheckBox& box, ui::Label& label) {
  const ScheduleBox schedule = ReadSchedule(shared_, task);
  box.SetChecked(schedule.ticked);
  label.SetText(schedule.text);
}

void TfrmSettings::ScheduleClick(ScheduledTask task, ui::CheckBox& box, ui::Label& label) {
  const ScheduleBox schedule = ToggleSchedule(shared_, task, box.Checked());
  if (schedule.failed) {
    ui::MessageBox(Handle(), foundation::Text(text::TaskNotWritten), foundation::Text(text::Error), MB_ICONERROR);
  }
  box.SetChecked(schedule.ticked);
  label.SetText(schedule.text);
}

void TfrmSettings::EditSchedule(ScheduledTask task, ui::Label& label) {
  shared_.EditTask(task, Handle());
  label.SetText(shared_.ScheduleText(task));
}

void TfrmSettings::ShowBackupPolicyOnly() {
  pages.ShowTab(kIgnoreList, false);
  pages.Select(kRestoreCenter);
}

void TfrmSettings::btnDeleteClick() {
  const ui::RowId row = lvRegExclude.SelectedRow();
  if (row == ui::kNoRow || row >= ignoreRows.rows.size()) return;
  ignoreRows.rows.erase(ignoreRows.rows.begin() + row);
  lvRegExclude.Reload();
}

void TfrmSettings::btnOkClick() {
  // With no language chosen the stored one stays.
  if (const int chosen = cboLanguage.Selected(); chosen >= 0 && chosen < static_cast<int>(languages_.size())) {
    WriteLanguage(languages_[chosen].file);
  }
  SettingsValues values = values_;
  values.autoLoad = cbAutoLoad.Checked();
  values.minitotray = cbMinitotray.Checked();
  values.showBalloon = cbShowBalloonMinitotray.Checked();
  for (size_t i = 0; i < values.contextMenu.size(); ++i) values.contextMenu[i].on = contextMenuRows.rows[i].ticked;
  values.eraseTracks = cbTracks.Checked();
  values.backupsDelete = std::max(0, cboDeleteBackups.Selected());
  values.backupsMax = static_cast<int>(std::clamp<int64_t>(
      formats::ParseInt(formats::Trim(seBackupsmax.Text())).value_or(values_.backupsMax), 0, 1 << 20));
  for (size_t i = 0; i < shownModules_.size(); ++i) values.modules[shownModules_[i]].on = moduleRows.rows[i].ticked;
  values.ignoredIssues.clear();
  for (const CheckRows::Row& row : ignoreRows.rows)
    values.ignoredIssues.push_back(FromIgnoreRow({row.caption, row.ticked}));
  // Clearing the box leaves an existing logon task in place.
  const bool initializeFailed = values.autoLoad && !shared_.WriteTask(ScheduledTask::kInitialize);
  WriteSettings(values);
  if (initializeFailed) {
    ui::MessageBox(Handle(), foundation::Text(text::TaskNotWritten), foundation::Text(text::Error), MB_ICONERROR);
  }
  Close(IDOK);
}

}  // namespace integrator
