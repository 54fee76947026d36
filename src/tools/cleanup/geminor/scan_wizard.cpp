#include "scan_wizard.h"

#include "foundation/data_files.h"
#include "foundation/globals.h"
#include "foundation/texts.h"
#include "foundation/tool_services.h"
#include "platform/error.h"
#include "platform/files.h"
#include "text_prompt.h"
#include "texts.h"
#include "ui/message_box.h"

namespace geminor {
namespace {

// A text without arguments, whose "&" marks its access key.
std::wstring T(foundation::TextId id) { return ui::PlainText(foundation::Text(id)); }

std::vector<std::wstring> DriveTitles() {
  return {T(text::Name), T(text::Total), T(text::FreeSpace), T(text::Root), T(text::Used)};
}

struct PageTexts {
  foundation::TextId title, line;
};
constexpr PageTexts kPageTexts[] = {{text::WhereTitle, text::WhereLine},
                                    {text::CriteriaTitle, text::CriteriaLine},
                                    {text::ExcludeTitle, text::ExcludeLine},
                                    {text::ScanTitle, text::ScanLine}};

}  // namespace

TfrmWizard::TfrmWizard(ui::Window* owner, ResultList& results)
    : ui::Form(owner, T(text::Geminor), Kind::kDialog, true),
      heading(*this, ui::ProgramIcon(32), {}, {}, 480),
      pages(*this),
      rbDrives(*this, T(text::SearchDrives), true),
      rbFolders(*this, T(text::SearchFolders), false),
      ctDrives(*this, dialogs::DrivePicker::Style::kMegabytes, DriveTitles()),
      lvFolders(*this),
      btnAddFolder(*this, T(text::Add)),
      btnRemoveFolder(*this, T(text::RemoveEntry)),
      cbSameName(*this, T(text::SameName)),
      cbSameSize(*this, T(text::SameSize)),
      cbSameTime(*this, T(text::SameTime)),
      cbIgnoreSmall(*this, T(text::IgnoreSmall)),
      edIgnoreSize(*this, ui::Edit::kNumber, 50),
      lblMegabytes(*this, T(text::Megabytes)),
      rbAllTypes(*this, T(text::AllTypes), true),
      rbListedTypes(*this, T(text::ListedTypes), false),
      lvFileExts(*this, {{.caption = T(text::Mask), .width = 140}, {.caption = T(text::TypeName), .fills = true}},
                 true),
      btnAddMask(*this, T(text::Add)),
      btnRemoveMask(*this, T(text::RemoveEntry)),
      lblNotCompared(*this, T(text::ContentsNotCompared), 480),
      lvExclude(*this, {{.caption = T(text::Folder), .fills = true}}, false),
      btnAddExclude(*this, T(text::Add)),
      btnRemoveExclude(*this, T(text::RemoveEntry)),
      lblProgress(*this, {}, 480),
      lblFound(*this, {}, 480),
      btnStop(*this, T(text::Stop)),
      rule(*this),
      btnHelp(*this, T(text::HelpTopics)),
      btnBack(*this, T(text::Back)),
      btnNext(*this, T(text::Next)),
      btnCancel(*this, T(text::Cancel)),
      results_(results),
      settings_(LoadSettings()) {
  // What the user chose last time.
  rbDrives.SetChecked(settings_.drives);
  rbFolders.SetChecked(!settings_.drives);
  if (const Status listed = ctDrives.Load(); !listed) {
    lblFound.SetText(foundation::Text(text::DriveListFailed, platform::ErrorText(listed)));
  }
  for (size_t i = 0; i < ctDrives.Drives().size(); ++i) {
    if (formats::ListsText(settings_.scanDrives, ctDrives.Drives()[i].Caption())) ctDrives.SetChecked(i, true);
  }
  lvFolders.SetItems(settings_.scanFolders);
  cbSameName.SetChecked(settings_.sameName);
  cbSameSize.SetChecked(settings_.sameSize);
  cbSameTime.SetChecked(settings_.sameTime);
  cbIgnoreSmall.SetChecked(settings_.ignoreSmall);
  edIgnoreSize.SetText(std::to_wstring(settings_.ignoreSizeMb));
  rbAllTypes.SetChecked(settings_.allTypes);
  rbListedTypes.SetChecked(!settings_.allTypes);
  lvFileExts.SetNames(settings_.fileMasks);
  lvExclude.SetNames(settings_.excludeFolders);
  ctDrives.grid.SetEmptyText(T(text::NoDrives));
  lvFileExts.grid.SetEmptyText({});

  rbDrives.OnClick = rbFolders.OnClick = [this] { ShowWhere(); };
  btnAddFolder.OnClick = [this] { AddFolder(); };
  btnRemoveFolder.OnClick = [this] {
    if (const int selected = lvFolders.Selected(); selected >= 0) lvFolders.Remove(selected);
  };
  btnAddMask.OnClick = [this] { AddMask(); };
  btnRemoveMask.OnClick = [this] { lvFileExts.RemoveSelected(); };
  btnAddExclude.OnClick = [this] { AddExclude(); };
  btnRemoveExclude.OnClick = [this] { lvExclude.RemoveSelected(); };
  btnStop.OnClick = [this] {
    btnStop.Enable(false);
    if (scan_) scan_->Terminate();
  };
  btnNext.OnClick = [this] { NextClick(); };
  btnBack.OnClick = [this] { BackClick(); };
  btnCancel.OnClick = [this] {
    results_.clear();
    Close(IDCANCEL);
  };
  btnHelp.OnClick = [this] { foundation::ShowHelp(Handle(), foundation::help_page::kGeminor); };
  OnHelp([this] { foundation::ShowHelp(Handle(), foundation::help_page::kGeminor); });
  SetDefaultButton(btnNext);
  SetCancelButton(btnCancel);
  // A search that runs is stopped first; the window closes only while Cancel may be pressed.
  OnCloseQuery = [this] {
    if (Scanning()) {
      scan_->Terminate();
      scan_->WaitFor();
    }
    return btnCancel.Enabled();
  };

  const auto sideButtons = [](ui::Button& add, ui::Button& remove) { return ui::Column({add, remove}); };
  pages.Add(ui::Column({ui::Row({rbDrives, ui::Space{12}, rbFolders}), ui::Stretch(ctDrives.grid),
                        ui::Stretch(ui::Row({ui::Stretch(lvFolders), sideButtons(btnAddFolder, btnRemoveFolder)})),
                        lblFound}));
  pages.Add(ui::Column({ui::Row({cbSameName, ui::Space{12}, cbSameSize, ui::Space{12}, cbSameTime}), lblNotCompared,
                        ui::Row({cbIgnoreSmall, edIgnoreSize, lblMegabytes}),
                        ui::Row({rbAllTypes, ui::Space{12}, rbListedTypes}),
                        ui::Stretch(ui::Row({ui::Stretch(lvFileExts.grid), sideButtons(btnAddMask, btnRemoveMask)}))}));
  // The heading says what the ticks mean; the page itself is the list.
  pages.Add(
      ui::Column({ui::Stretch(ui::Row({ui::Stretch(lvExclude.grid), sideButtons(btnAddExclude, btnRemoveExclude)}))}));
  pages.Add(ui::Column({lblProgress, ui::Row({ui::Gap{}, btnStop}), ui::Gap{}}));
  const long width = std::max({btnBack.Preferred().cx, btnNext.Preferred().cx, btnCancel.Preferred().cx});
  for (ui::Button* button : {&btnBack, &btnNext, &btnCancel}) button->minimumWidth = width;
  SetLayout(ui::Column({heading.Layout(), ui::Stretch(pages), rule,
                        ui::Row({btnHelp, ui::Gap{}, btnBack, btnNext, ui::Space{4}, btnCancel})},
                       9));
  ShowPage(kWhere);
  FitToContent(600, 440);
}

TfrmWizard::~TfrmWizard() {
  if (scan_) {
    scan_->Terminate();
    scan_->WaitFor();
  }
}

void TfrmWizard::SetDrives(std::vector<dialogs::DriveInfo> drives) {
  ctDrives.SetDrives(std::move(drives));
  for (size_t i = 0; i < ctDrives.Drives().size(); ++i) {
    if (formats::ListsText(settings_.scanDrives, ctDrives.Drives()[i].Caption())) ctDrives.SetChecked(i, true);
  }
}

void TfrmWizard::ShowPage(int page) {
  pages.Select(page);
  heading.SetTexts(T(kPageTexts[page].title), T(kPageTexts[page].line));
  btnBack.Enable(page == kCriteria || page == kExclude);
  if (page == kWhere) ShowWhere();
  Arrange();
}

void TfrmWizard::ShowWhere() {
  const bool drives = rbDrives.Checked();
  pages.ShowControl(ctDrives.grid, drives);
  pages.ShowControl(lvFolders, !drives);
  pages.ShowControl(btnAddFolder, !drives);
  pages.ShowControl(btnRemoveFolder, !drives);
  Arrange();
}

void TfrmWizard::Warn(foundation::TextId message) {
  ui::MessageBox(Handle(), T(message), T(text::Warning), MB_ICONWARNING | MB_OK);
}

void TfrmWizard::NextClick() {
  switch (pages.Current()) {
    case kWhere:
      if (rbDrives.Checked() && !ctDrives.AnyChecked()) return Warn(text::NoDriveChecked);
      if (rbFolders.Checked() && lvFolders.Count() == 0) return Warn(text::NoFolderListed);
      return ShowPage(kCriteria);
    case kCriteria:
      if (rbListedTypes.Checked() && lvFileExts.Ticked().empty()) return Warn(text::NoMaskChecked);
      return ShowPage(kExclude);
    case kExclude: return StartScan();
    case kScan: Ignore(SaveSettings(Collected())); return Close(IDOK);
  }
}

void TfrmWizard::BackClick() {
  if (pages.Current() == kCriteria) ShowPage(kWhere);
  if (pages.Current() == kExclude) ShowPage(kCriteria);
}

Settings TfrmWizard::Collected() const {
  Settings settings;
  settings.drives = rbDrives.Checked();
  settings.sameName = cbSameName.Checked();
  settings.sameSize = cbSameSize.Checked();
  settings.sameTime = cbSameTime.Checked();
  settings.ignoreSmall = cbIgnoreSmall.Checked();
  settings.ignoreSizeMb =
      static_cast<uint32_t>(std::max<int64_t>(0, formats::ParseInt(edIgnoreSize.Text()).value_or(1)));
  settings.allTypes = rbAllTypes.Checked();
  for (size_t i = 0; i < ctDrives.Drives().size(); ++i) {
    if (ctDrives.Checked(i)) settings.scanDrives.push_back(ctDrives.Drives()[i].Caption());
  }
  for (int i = 0; i < lvFolders.Count(); ++i) settings.scanFolders.push_back(lvFolders.Item(i));
  settings.fileMasks = lvFileExts.Names();
  settings.excludeFolders = lvExclude.Names();
  return settings;
}

DuplicateOptions TfrmWizard::Options() const {
  const Settings chosen = Collected();
  DuplicateOptions options;
  options.roots = chosen.drives ? ctDrives.CheckedRoots() : chosen.scanFolders;
  options.excludedFolders = lvExclude.Ticked();
  for (const std::wstring& folder : ruleFolders_) options.excludedFolders.push_back(folder);
  const foundation::GlobalVars& globals = foundation::Globals();
  for (const std::wstring* folder : {&globals.systemDir, &globals.windowsDir, &globals.userProfileDir}) {
    if (!folder->empty()) options.excludedFolders.push_back(platform::ExcludeTrailingSlash(*folder));
  }
  options.ignoreMasks = ignoreMasks_;
  options.fileMasks = lvFileExts.Ticked();
  options.allTypes = chosen.allTypes;
  options.sameName = chosen.sameName;
  options.sameSize = chosen.sameSize;
  options.sameTime = chosen.sameTime;
  options.ignoreSmall = chosen.ignoreSmall;
  options.ignoreSizeMb = chosen.ignoreSizeMb;
  return options;
}

void TfrmWizard::StartScan() {
  ShowPage(kScan);
  btnBack.Enable(false);
  btnNext.Enable(false);
  btnCancel.Enable(false);
  btnStop.Enable(true);
  results_.clear();
  lastScan_.reset();
  // A rule list that cannot be read would let the search into folders that it must leave alone.
  const std::wstring data = platform::ProgramFolder() + L"data\\";
  Result<formats::Strings> folders = foundation::LoadDataList(data + L"duplicatesfolder.dat");
  Result<formats::Strings> masks = foundation::LoadDataList(data + L"duplicates.dat");
  if (!folders || !masks) {
    const bool foldersFailed = !folders;
    lblProgress.SetText(foundation::Text(text::FileUnreadable,
                                         data + (foldersFailed ? L"duplicatesfolder.dat" : L"duplicates.dat"),
                                         platform::ErrorText(foldersFailed ? folders.Error() : masks.Error())));
    btnStop.Enable(false);
    btnCancel.Enable(true);
    return;
  }
  ruleFolders_ = UsableLines(*folders);
  ignoreMasks_ = UsableLines(*masks);
  progress_.SetStatus({});
  progressView_ = std::make_unique<ui::ProgressView>(*this, progress_, &lblProgress, nullptr, ui::StatusRule::kPath);
  scan_ = std::make_unique<ScanThread>(Options(), progress_, T(text::Sorting));
  scan_->OnTerminate = [this] { ScanEnded(); };
  scan_->Start();
}

void TfrmWizard::ScanEnded() {
  progressView_.reset();
  lastScan_ = std::make_unique<DuplicateScan>(std::move(scan_->result));
  // A search over a whole drive lists millions of lines; they move rather than being copied.
  results_ = std::move(lastScan_->lines);
  lastScan_->lines.clear();
  btnStop.Enable(false);
  btnNext.SetText(T(text::Finish));
  btnNext.Enable(true);
  btnCancel.Enable(true);
  std::wstring said =
      foundation::Text(text::ScanDone, std::to_wstring(lastScan_->filesSeen), std::to_wstring(lastScan_->files));
  if (lastScan_->stopped) said = T(text::Stopped) + L" " + said;
  if (lastScan_->files == 0) said += L"\n" + T(text::NoDuplicates);
  if (!lastScan_->unreadable.empty()) {
    said += L"\n" + foundation::Text(text::Unreadable, std::to_wstring(lastScan_->unreadable.size()),
                                     lastScan_->unreadable.front().folder);
  }
  lblProgress.SetText(said);
  Arrange();
}

void TfrmWizard::AddFolder() {
  const std::wstring folder = foundation::BrowseForFolder(Handle(), T(text::AddFolderTitle), {}, true);
  if (folder.empty() || folder == L"\\") return;
  for (int i = 0; i < lvFolders.Count(); ++i) {
    if (formats::SameText(lvFolders.Item(i), folder)) return;
  }
  lvFolders.Add(folder);
}

void TfrmWizard::AddMask() {
  TfrmTextPrompt prompt(*this, T(text::AddMaskCaption), T(text::AddMaskPrompt));
  if (const auto mask = prompt.Ask(); mask && !lvFileExts.Contains(*mask)) lvFileExts.Add(*mask);
}

void TfrmWizard::AddExclude() {
  TfrmTextPrompt prompt(*this, T(text::AddFolderCaption), T(text::AddFolderPrompt));
  auto folder = prompt.Ask();
  if (!folder) return;
  if (folder->size() > 1 && folder->back() == L'\\') folder->pop_back();
  if (!lvExclude.Contains(*folder)) lvExclude.Add(*folder);
}

}  // namespace geminor
