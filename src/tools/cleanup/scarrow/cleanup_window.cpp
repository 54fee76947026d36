#include "cleanup_window.h"

#include <shlobj.h>

#include <cmath>
#include <cwchar>

#include "cleaner_settings.h"
#include "dialogs/tool_restore/tool_restore.h"
#include "files_view.h"
#include "foundation/globals.h"
#include "foundation/paths.h"
#include "foundation/shell_services.h"
#include "foundation/tool_services.h"
#include "options_dialog.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "texts.h"
#include "ui/message_box.h"

namespace scarrow {
namespace {

constexpr UINT kDriveTimer = 0x7A21, kStepTimer = 0x7A22;
constexpr std::wstring_view kAllDrives =
    L"c:\\d:\\e:\\f:\\g:\\h:\\i:\\j:\\k:\\l:\\m:\\n:\\o:\\p:\\q:\\r:\\s:\\t:\\u:\\v:\\w:\\x:\\y:\\z:\\";

}  // namespace

// "%10.2n MB" of the bytes, trimmed: grouped thousands and two decimals.
std::wstring Megabytes(int64_t bytes) {
  const double megabytes = static_cast<double>(bytes) / 1048576;
  wchar_t buffer[64] = {};
  std::swprintf(buffer, 64, L"%.2f", megabytes);
  const std::wstring digits = buffer;
  const size_t point = digits.find(L'.');
  std::wstring grouped;
  for (size_t i = 0; i < point; ++i) {
    if (i && (point - i) % 3 == 0 && digits[i - 1] != L'-') grouped += L',';
    grouped += digits[i];
  }
  return grouped + digits.substr(point) + L" MB";
}

std::wstring TfrmMainCleanup::GroupList::Text(ui::RowId row, int column) {
  const JunkGroup& group = groups[row];
  if (column == 0) return group.name;
  if (column == 1) return std::to_wstring(group.fileCount);
  return Megabytes(group.totalSize);
}

ui::Check TfrmMainCleanup::GroupList::CheckOf(ui::RowId row) {
  switch (groups[row].check) {
    case GroupCheck::kUnchecked: return ui::Check::kUnchecked;
    case GroupCheck::kChecked: return ui::Check::kChecked;
    case GroupCheck::kMixed: return ui::Check::kMixed;
  }
  return ui::Check::kUnchecked;
}

void TfrmMainCleanup::GroupList::SetCheck(ui::RowId row, ui::Check state) {
  groups[row].check = state == ui::Check::kChecked ? GroupCheck::kChecked
                      : state == ui::Check::kMixed ? GroupCheck::kMixed
                                                   : GroupCheck::kUnchecked;
}

TfrmMainCleanup::TfrmMainCleanup()
    : ui::Form(nullptr, foundation::Text(text::DiskCleaner), Kind::kMain, false),
      heading_(*this, ui::ProgramIcon(32), {}, {}, 480),
      tabs_(*this),
      pages_(*this),
      lblDrives_(*this),
      lblDrivesLine_(*this, {}, 460),
      drives_(*this, dialogs::DrivePicker::Style::kMegabytes,
              {foundation::Text(text::Name), foundation::Text(text::TotalColumn), foundation::Text(text::FreeColumn)}),
      lblScanning_(*this, {}, 460),
      lvSearch_(*this, scanList_, {.tree = false}),
      lblfile_(*this),
      pbar_(*this),
      lblResults_(*this, {}, 460),
      lbtotalsize_(*this, {}, 460),
      vtreeGroups_(*this, groups_, {.tree = false}),
      gbDescription_(*this),
      lbldesc_(*this, {}, 300),
      chkbackup_(*this),
      btnViewFiles_(*this),
      lblToClean_(*this),
      lbsize_(*this),
      lblclean1_(*this, {}, 460),
      lblclean2_(*this, {}, 460),
      pcleanbar_(*this),
      lblfinish_(*this, {}, 460),
      gbComponents_(*this),
      lblComponents_(*this, {}, 400),
      btncomponents_(*this),
      gbRestore_(*this),
      lblRestore_(*this, {}, 400),
      btnRestore_(*this),
      btnOptions_(*this),
      btnHelp_(*this),
      btnBack_(*this),
      btnNext_(*this),
      btnClose_(*this) {
  componentsCommand = L"sysocmgr";
  Ignore(SeedCleanerSettings(ReadJunkInfo(platform::ProgramFolder())));
  if (const auto remembered = ReadRememberedDrives()) {
    for (const std::wstring& root : *remembered) rememberedDrives_ += root + L"\n";
  } else {
    rememberedDrives_ = kAllDrives;
  }
  Ignore(drives_.Load(DRIVE_FIXED));
  const std::wstring remembered = formats::Lower(rememberedDrives_);
  for (size_t i = 0; i < drives_.Drives().size(); ++i) {
    drives_.SetChecked(i, remembered.find(formats::Lower(drives_.Drives()[i].root)) != std::wstring::npos);
  }

  lvSearch_.SetColumns({{.caption = foundation::Text(text::Name), .width = 200, .fills = true, .sortable = false},
                        {.caption = foundation::Text(text::StatusColumn), .width = 160, .sortable = false}});
  lvSearch_.SetImages(platform::SystemImageList(true));
  vtreeGroups_.SetColumns(
      {{.caption = foundation::Text(text::GroupColumn), .width = 240, .fills = true, .sortable = false},
       {.caption = foundation::Text(text::CountColumn), .width = 80, .align = ui::Align::kRight, .sortable = false},
       {.caption = foundation::Text(text::Size), .width = 100, .align = ui::Align::kRight, .sortable = false}});
  vtreeGroups_.SetImages(platform::SystemImageList(true));
  vtreeGroups_.OnSelectionChanged = [this] { vtreeGroupsChange(); };
  vtreeGroups_.OnChecked = [this](ui::RowId row) { vtreeGroupsChecked(row); };
  vtreeGroups_.OnDoubleClick = [this](ui::RowId) { actViewfilesExecute(); };
  chkbackup_.OnClick = [this] { chkbackupClick(); };
  actViewfiles_.EnabledWhile([this] { return vtreeGroups_.SelectedRow() != ui::kNoRow; });
  actViewfiles_.OnExecute([this] { actViewfilesExecute(); });
  btnViewFiles_.SetAction(actViewfiles_);
  AddAction(actViewfiles_);
  if (!foundation::IsModuleProtected(L"DiskCleaner")) {
    chkbackup_.SetChecked(false);
    chkbackup_.Enable(false);
  }

  btnNext_.OnClick = [this] { btnNextClick(); };
  btnBack_.OnClick = [this] { btnBackClick(); };
  btnOptions_.OnClick = [this] { btnOptionsClick(); };
  btnOptions_.SetIcon(ui::NamedIcon(L"settings", 16));
  btnHelp_.OnClick = [this] { foundation::ShowHelp(Handle(), foundation::help_page::kScarrow); };
  btnHelp_.SetIcon(ui::NamedIcon(L"help", 16));
  OnHelp([this] { foundation::ShowHelp(Handle(), foundation::help_page::kScarrow); });
  btnClose_.OnClick = [this] { Close(); };
  btncomponents_.OnClick = [this] { btncomponentsClick(); };
  btnRestore_.OnClick = [this] { btnRestoreClick(); };
  btnRestore_.SetIcon(ui::NamedIcon(L"restore", 16));
  SetCancelButton(btnClose_);
  SetDefaultButton(btnNext_);
  SetCaptions();

  pages_.Add(ui::Column({lblDrives_, lblDrivesLine_, ui::Stretch(drives_.grid)}));
  pages_.Add(ui::Column({lblScanning_, ui::Stretch(lvSearch_), lblfile_, pbar_}));
  pages_.Add(ui::Column({lblResults_, lbtotalsize_, ui::Stretch(vtreeGroups_),
                         ui::Framed{&gbDescription_, ui::Column({lbldesc_, chkbackup_}), {10, 20, 10, 10}},
                         ui::Row({lblToClean_, lbsize_, ui::Gap{}, btnViewFiles_})}));
  pages_.Add(ui::Column({lblclean1_, pcleanbar_, lblclean2_, lblfinish_, ui::Gap{}}));
  tabs_.Add(foundation::Text(text::CleanerTab), ui::Column({ui::Stretch(pages_)}));
  tabs_.Add(
      foundation::Text(text::MoreTab),
      ui::Column(
          {ui::Framed{
               &gbComponents_, ui::Column({lblComponents_, ui::Row({ui::Gap{}, btncomponents_})}), {10, 20, 10, 10}},
           ui::Framed{&gbRestore_, ui::Column({lblRestore_, ui::Row({ui::Gap{}, btnRestore_})}), {10, 20, 10, 10}},
           ui::Gap{}}));
  SetLayout(ui::Column({heading_.Layout(), ui::Stretch(tabs_),
                        ui::Row({btnOptions_, btnHelp_, ui::Gap{}, btnBack_, btnNext_, btnClose_})}));
  pages_.Select(0);
  btnBack_.Enable(false);
  chkbackup_.Show(false);
  FitToContent(560, 480);
  OnClosed = [this] {
    cancelled_ = true;
    // The view samples the running thread's progress until it goes, so it goes first.
    StopTimer(kDriveTimer);
    StopViews();
    scan_.reset();
    clean_.reset();
    formats::Strings checked = drives_.CheckedRoots();
    Ignore(RememberDrives(checked));
  };
}

TfrmMainCleanup::~TfrmMainCleanup() {
  cancelled_ = true;
  StopViews();
  scan_.reset();
  clean_.reset();
}

void TfrmMainCleanup::StopViews() {
  progressView_.reset();
  stepView_.reset();
}

void TfrmMainCleanup::SetCaptions() {
  SetText(ui::PlainText(foundation::Text(text::DiskCleaner)));
  heading_.SetTexts(foundation::Text(text::DiskCleaner), foundation::Text(text::CleanerLine));
  lblDrives_.SetText(foundation::Text(text::ChooseDrives));
  lblDrivesLine_.SetText(foundation::Text(text::ChooseDrivesLine));
  lblScanning_.SetText(foundation::Text(text::ScanningDrives, foundation::Text(text::DiskCleaner)));
  lblfile_.SetText(foundation::Text(text::CurrentFile));
  lblResults_.SetText(foundation::Text(text::ResultsLine));
  gbDescription_.SetText(foundation::Text(text::Description));
  chkbackup_.SetText(foundation::Text(text::BackupGroup, L""));
  actViewfiles_.SetCaption(foundation::Text(text::ViewFiles));
  lblToClean_.SetText(foundation::Text(text::ToClean));
  gbComponents_.SetText(foundation::Text(text::ComponentsGroup));
  lblComponents_.SetText(foundation::Text(text::ComponentsLine));
  btncomponents_.SetText(foundation::Text(text::Components));
  gbRestore_.SetText(foundation::Text(text::Restore));
  lblRestore_.SetText(foundation::Text(text::RestoreLineMore));
  btnRestore_.SetText(foundation::Text(text::OpenRestore));
  btnOptions_.SetText(foundation::Text(text::Options));
  btnHelp_.SetText(foundation::Text(text::Help));
  btnBack_.SetText(foundation::Text(text::Back));
  btnNext_.SetText(foundation::Text(text::Next));
  btnClose_.SetText(foundation::Text(text::Close));
}

void TfrmMainCleanup::GoToFirstPage() {
  pages_.Select(0);
  btnOptions_.Show(true);
  btnBack_.Enable(false);
  btnNext_.Enable(true);
  btnNext_.SetText(foundation::Text(text::Next));
  Arrange();
}

void TfrmMainCleanup::ClearResults() {
  StopViews();
  scan_.reset();
  clean_.reset();
  groups_.groups.clear();
  groups_.icons.clear();
  vtreeGroups_.Reload();
  found_ = {};
}

void TfrmMainCleanup::btnNextClick() {
  switch (pages_.Current()) {
    case 0: {
      if (!drives_.AnyChecked()) {
        ui::MessageBox(Handle(), foundation::Text(text::NoDriveChecked), foundation::Text(text::Information),
                       MB_ICONINFORMATION);
        return;
      }
      auto rules = JunkRules::Load(platform::ProgramFolder());
      if (!rules) {
        ui::MessageBox(Handle(),
                       foundation::Text(text::FileUnreadable, platform::ProgramFolder() + L"data\\junk.dat",
                                        platform::ErrorText(rules.Error())),
                       foundation::Text(text::Error), MB_ICONERROR);
        return;
      }
      rules->names[0] = foundation::Text(text::BinGroup);
      rules->names[1] = foundation::Text(text::InternetCache);
      rules->names[2] = foundation::Text(text::JunkFilesGroup);
      rules->names[3] = foundation::Text(text::EmptyFiles);
      rules->descriptions[0] = foundation::Text(text::RecycleBinLine);
      rules->descriptions[1] = foundation::Text(text::InternetCacheLine);
      rules->descriptions[2] = foundation::Text(text::JunkFilesLine);
      rules->descriptions[3] = foundation::Text(text::EmptyFilesLine);
      rules->preparing = foundation::Text(text::Preparing);
      scanned_.clear();
      scanList_.captions.clear();
      scanList_.status.clear();
      for (size_t i = 0; i < drives_.Drives().size(); ++i) {
        if (!drives_.Checked(i)) continue;
        const auto& drive = drives_.Drives()[i];
        scanned_.push_back({drive.root, static_cast<double>(drive.total - drive.free) / 1024});
        scanList_.captions.push_back(drive.Caption());
        scanList_.status.emplace_back();
      }
      lvSearch_.Reload();
      pages_.Select(1);
      btnBack_.Enable(true);
      btnNext_.Enable(false);
      btnOptions_.Show(false);
      Arrange();
      ClearResults();
      cancelled_ = false;
      shownDrive_ = -2;
      scan_ = std::make_unique<TScanJunk>(scanned_, std::move(*rules));
      scan_->OnTerminate = [this] { ScanFinished(); };
      progressView_ =
          std::make_unique<ui::ProgressView>(*this, scan_->Progress(), &lblfile_, &pbar_, ui::StatusRule::kPath);
      StartTimer(kDriveTimer, 200, [this] { ShowDriveStatus(); });
      scan_->Start();
      break;
    }
    case 2: {
      lblclean1_.SetText({});
      lblclean2_.SetText({});
      lblfinish_.SetText({});
      pcleanbar_.SetPercent(0);
      pcleanbar_.Show(true);
      pages_.Select(3);
      btnNext_.Enable(false);
      Arrange();
      cancelled_ = false;
      JunkCleanJob job{
          &groups_.groups, &found_.junkFiles, &found_.emptyFiles, {}, foundation::IsModuleProtected(L"DiskCleaner")};
      for (const ScanDrive& drive : scanned_) job.roots.push_back(drive.root);
      job.steps[0] = foundation::Text(text::EmptyingBin);
      job.steps[1] = foundation::Text(text::ClearingCache);
      job.steps[2] = foundation::Text(text::DeletingJunk);
      job.steps[3] = foundation::Text(text::DeletingEmpty);
      clean_ = std::make_unique<TJunkClean>(std::move(job), engines::Catalogue(foundation::Globals().backupsDir));
      clean_->OnTerminate = [this] { CleanFinished(); };
      progressView_ = std::make_unique<ui::ProgressView>(*this, clean_->Progress(), &lblclean2_, &pcleanbar_,
                                                         ui::StatusRule::kPath);
      stepView_ = std::make_unique<ui::ProgressView>(*this, clean_->Step(), &lblclean1_, nullptr,
                                                     ui::StatusRule::kWhole, kStepTimer);
      clean_->Start();
      break;
    }
    case 3: GoToFirstPage(); break;
  }
}

void TfrmMainCleanup::ShowDriveStatus() {
  if (!scan_) return;
  const int at = scan_->Drive().load();
  if (at == shownDrive_) return;
  shownDrive_ = at;
  for (int i = 0; i < static_cast<int>(scanList_.status.size()); ++i) {
    scanList_.status[i] = i < at    ? foundation::Text(text::DriveDone)
                          : i == at ? foundation::Text(text::DriveScanning)
                                    : std::wstring();
  }
  lvSearch_.Refresh();
}

void TfrmMainCleanup::ScanFinished() {
  StopTimer(kDriveTimer);
  if (cancelled_) return;
  found_ = std::move(scan_->Result());
  groups_.groups = std::move(found_.groups);
  found_.groups.clear();
  const std::wstring cache = foundation::GetSpecialFolder(CSIDL_INTERNET_CACHE);
  for (const JunkGroup& group : groups_.groups) {
    switch (group.kind) {
      case JunkKind::kRecycleBin: groups_.icons.push_back(platform::TypeIconIndex(L"x.bin")); break;
      case JunkKind::kInternetCache: groups_.icons.push_back(platform::FileIconIndex(cache)); break;
      case JunkKind::kJunkFiles: groups_.icons.push_back(platform::TypeIconIndex(L"x.tmp")); break;
      case JunkKind::kEmptyFiles: groups_.icons.push_back(platform::TypeIconIndex(L"x.txt")); break;
    }
  }
  for (auto& status : scanList_.status) status = foundation::Text(text::DriveDone);
  lvSearch_.Refresh();
  int64_t total = 0;
  for (const JunkGroup& group : groups_.groups) total += group.checkedSize;
  std::wstring roots;
  for (const ScanDrive& drive : scanned_) roots += L" " + drive.root.substr(0, 2);
  lbtotalsize_.SetText(foundation::Text(text::FoundTotal, Megabytes(total), roots));
  vtreeGroups_.Reload();
  UpdateCheckedSize();
  pages_.Select(2);
  Arrange();
  if (!groups_.groups.empty()) {
    vtreeGroups_.Select(0);
    if (tabs_.Selected() == 0) vtreeGroups_.Focus();
  }
  btnNext_.Enable(true);
}

void TfrmMainCleanup::UpdateCheckedSize() {
  int64_t size = 0;
  for (const JunkGroup& group : groups_.groups) {
    if (group.check != GroupCheck::kUnchecked) size += group.checkedSize;
  }
  lbsize_.SetText(Megabytes(size));
  Arrange();
}

void TfrmMainCleanup::vtreeGroupsChange() {
  const ui::RowId row = vtreeGroups_.SelectedRow();
  if (row == ui::kNoRow) return;
  const JunkGroup& group = groups_.groups[row];
  lbldesc_.SetText(group.description);
  const bool files = group.kind == JunkKind::kJunkFiles || group.kind == JunkKind::kEmptyFiles;
  chkbackup_.SetText(foundation::Text(text::BackupGroup, group.name));
  chkbackup_.SetChecked(group.backup && chkbackup_.Enabled());
  chkbackup_.Show(files);
  Arrange();
}

void TfrmMainCleanup::chkbackupClick() {
  const ui::RowId row = vtreeGroups_.SelectedRow();
  if (row != ui::kNoRow) groups_.groups[row].backup = chkbackup_.Checked();
}

void TfrmMainCleanup::vtreeGroupsChecked(ui::RowId row) {
  JunkGroup& group = groups_.groups[row];
  const bool on = group.check == GroupCheck::kChecked;
  if (group.kind == JunkKind::kJunkFiles || group.kind == JunkKind::kEmptyFiles) {
    auto& files = group.kind == JunkKind::kJunkFiles ? found_.junkFiles : found_.emptyFiles;
    for (JunkFile& file : files) file.checked = file.viewChecked = on;
  }
  group.checkedCount = on ? group.fileCount : 0;
  group.checkedSize = on ? group.totalSize : 0;
  UpdateCheckedSize();
}

void TfrmMainCleanup::SetGroupChecked(size_t row, bool checked) {
  vtreeGroups_.SetChecked(static_cast<ui::RowId>(row), checked);
  vtreeGroupsChecked(static_cast<ui::RowId>(row));
}

void TfrmMainCleanup::actViewfilesExecute() {
  const ui::RowId row = vtreeGroups_.SelectedRow();
  if (row == ui::kNoRow) return;
  JunkGroup& group = groups_.groups[row];
  switch (group.kind) {
    case JunkKind::kRecycleBin:
      Ignore(platform::ShellRun(
          {.file = L"explorer.exe", .parameters = L"::{645FF040-5081-101B-9F08-00AA002F954E}", .owner = Handle()}));
      return;
    case JunkKind::kInternetCache: {
      const std::wstring cache = foundation::GetSpecialFolder(CSIDL_INTERNET_CACHE);
      Ignore(platform::ShellRun({.file = cache, .verb = L"open", .owner = Handle()}));
    }
      return;
    case JunkKind::kJunkFiles:
    case JunkKind::kEmptyFiles: break;
  }
  auto& files = group.kind == JunkKind::kJunkFiles ? found_.junkFiles : found_.emptyFiles;
  const std::wstring count = std::to_wstring(files.size()), size = Megabytes(group.totalSize);
  const std::wstring title = group.kind == JunkKind::kEmptyFiles
                                 ? group.name + L" (Total " + count + L" files, " + size + L")"
                                 : group.name + L" (" + foundation::Text(text::FilesCount, count) + L", " + size + L")";
  Tfrmmain view(this, files, title);
  if (view.ShowModal() != IDOK) return;
  group.checkedCount = view.CheckedCount();
  group.checkedSize = view.CheckedSize();
  group.check = group.checkedCount == 0                 ? GroupCheck::kUnchecked
                : group.checkedCount == group.fileCount ? GroupCheck::kChecked
                                                        : GroupCheck::kMixed;
  vtreeGroups_.Refresh();
  UpdateCheckedSize();
}

void TfrmMainCleanup::CleanFinished() {
  if (cancelled_) return;
  const JunkCleanReport& report = clean_->Report();
  pcleanbar_.Show(false);
  StopViews();
  std::wstring details;
  if (report.backupFailure != Status())
    details += foundation::Text(text::BackupFailed, platform::ErrorText(report.backupFailure));
  auto list = [&](foundation::TextId heading, const std::vector<JunkCleanFailure>& failures) {
    if (failures.empty()) return;
    if (!details.empty()) details += L"\n";
    details += foundation::Text(heading, std::to_wstring(failures.size()));
    for (size_t i = 0; i < failures.size() && i < 5; ++i) {
      details +=
          L"\n" + foundation::Text(text::RestoreFailureLine, failures[i].item, platform::ErrorText(failures[i].why));
    }
  };
  list(text::NotSaved, report.notSaved);
  list(text::CleanNotDeleted, report.notDeleted);
  if (report.stopped) details += (details.empty() ? L"" : L"\n") + foundation::Text(text::CleanStopped);
  if (report.Complete()) {
    lblclean1_.SetText(foundation::Text(text::CleanDone));
    lblclean2_.SetText(report.backedUp ? foundation::Text(text::CleanBackedUp) : std::wstring());
  } else {
    lblclean1_.SetText(foundation::Text(text::CleanProblems, std::to_wstring(report.deleted)));
    lblclean2_.SetText((report.backedUp ? foundation::Text(text::CleanBackedUp) + L"\n" : std::wstring()) + details);
  }
  lblfinish_.SetText(foundation::Text(text::CleanFinish));
  btnNext_.SetText(foundation::Text(text::Finish));
  btnNext_.Enable(true);
  Arrange();
}

void TfrmMainCleanup::btnBackClick() {
  const int page = pages_.Current();
  cancelled_ = true;
  if (page == 1) {
    StopTimer(kDriveTimer);
    StopViews();
    scan_.reset();
  } else {
    StopViews();
    clean_.reset();
  }
  GoToFirstPage();
}

void TfrmMainCleanup::btnOptionsClick() {
  TfrmOptions options(this);
  options.ShowModal();
}

void TfrmMainCleanup::btnRestoreClick() {
  dialogs::TfrmRestore restore(this, engines::Catalogue(foundation::Globals().backupsDir),
                               dialogs::RestoreKind::DiskCleaner());
  restore.ShowModal();
}

void TfrmMainCleanup::btncomponentsClick() {
  const foundation::GlobalVars& vars = foundation::Globals();
  const bool old = vars.osName == L"98";
  const std::wstring program = old ? L"RunDLL32.exe" : componentsCommand;
  const std::wstring parameters =
      old ? L"Shell32.dll,Control_RunDLL Appwiz.cpl,,2" : L"/i:" + vars.windowsDir + L"inf\\sysoc.inf";
  if (!foundation::RunAndWait(program, parameters, {}, foundation::ShowAs::kNormal, Handle())) {
    ui::MessageBox(Handle(), foundation::Text(text::ComponentsFailed, program), foundation::Text(text::Error),
                   MB_ICONERROR);
  }
}

}  // namespace scarrow
