#include "scan_dialog.h"

#include "foundation/data_files.h"
#include "foundation/tool_services.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "texts.h"

namespace hollin {

Tfrmscan::Tfrmscan(ui::Window* owner, Show show, std::wstring folder)
    : ui::Form(owner, foundation::Text(text::ScanTitle), Kind::kDialog, false),
      show_(std::move(show)),
      heading_(*this, ui::ProgramIcon(32), foundation::Text(text::EmptyFolders), foundation::Text(text::HollinLine),
               380),
      rbDrives_(*this, foundation::Text(text::DrivesMode), true),
      ctdrives_(
          *this, dialogs::DrivePicker::Style::kMegabytes,
          {foundation::Text(text::Name), foundation::Text(text::TotalColumn), foundation::Text(text::FreeColumn)}),
      rbFolder_(*this, foundation::Text(text::FolderMode), false),
      edFolder_(*this, ui::Edit::kLine, 280),
      btnBrowse_(*this, foundation::Text(text::Browse)),
      lblfolder_(*this),
      actscan_(foundation::Text(text::ScanEntry)),
      btnScan_(*this),
      btnCancel_(*this, foundation::Text(text::Cancel)) {
  // The rule list's masks join the user's; a missing list leaves only those, as it only ever adds safety.
  const formats::Strings rules =
      ParseIgnoreLines(foundation::LoadDataList(platform::ProgramFolder() + L"data\\empty.dat").Or({}));
  ignoreMasks_ = BuildIgnoreMasks(ReadIgnoreList(), rules);
  std::vector<dialogs::DriveInfo> drives;
  for (auto& drive : dialogs::ListDrives(0).Or({})) {
    if (drive.type == DRIVE_FIXED || drive.type == DRIVE_RAMDISK) drives.push_back(std::move(drive));
  }
  ctdrives_.SetDrives(std::move(drives));
  const std::wstring selected = formats::Lower(ReadSelectedDrives());
  for (size_t i = 0; i < ctdrives_.Drives().size(); ++i) {
    ctdrives_.SetChecked(i, selected.find(formats::Lower(ctdrives_.Drives()[i].root)) != std::wstring::npos);
  }
  rbDrives_.SetChecked(true);
  rbDrives_.OnClick = [this] { ModeChanged(); };
  rbFolder_.OnClick = [this] { ModeChanged(); };
  btnBrowse_.OnClick = [this] {
    const std::wstring chosen =
        foundation::BrowseForFolder(Handle(), foundation::Text(text::ChooseFolder), edFolder_.Text(), false);
    if (!chosen.empty()) edFolder_.SetText(chosen);
  };
  actscan_.EnabledWhile([this] { return !scanning_; });
  actscan_.OnExecute([this] { actscanExecute(); });
  btnScan_.SetAction(actscan_);
  btnScan_.SetIcon(ui::NamedIcon(L"scan", 16));
  AddAction(actscan_);
  btnCancel_.OnClick = [this] { Cancel(); };
  SetDefaultButton(btnScan_);
  SetCancelButton(btnCancel_);
  SetLayout(ui::Column({heading_.Layout(), rbDrives_, ui::Row({ui::Space{18}, ui::Stretch(ctdrives_.grid)}), rbFolder_,
                        ui::Row({ui::Space{18}, ui::Stretch(edFolder_), btnBrowse_}), lblfolder_,
                        ui::Row({ui::Gap{}, btnScan_, btnCancel_})}));
  FitToContent(480, 400);
  if (!folder.empty()) {
    ChooseFolder(folder);
    StartTimer(0x7A41, 10, [this] {
      StopTimer(0x7A41);
      actscanExecute();
    });
  }
  ModeChanged();
  // The title bar's button and Alt+F4 stop a search as Cancel does, which shows what it found so far.
  OnCloseQuery = [this] {
    if (!scanning_) return true;
    Cancel();
    return false;
  };
  OnClosed = [this] {
    // The view samples the scan's progress until it goes, so it goes first.
    progress_.reset();
    scan_.reset();
    std::wstring roots;
    for (const std::wstring& root : ctdrives_.CheckedRoots()) roots += root;
    Ignore(WriteSelectedDrives(roots));
  };
}

Tfrmscan::~Tfrmscan() {
  progress_.reset();
  scan_.reset();
}

void Tfrmscan::ChooseFolder(std::wstring_view folder) {
  rbFolder_.SetChecked(true);
  rbDrives_.SetChecked(false);
  edFolder_.SetText(folder);
  ModeChanged();
}

void Tfrmscan::ModeChanged() {
  for (ui::Control* control : std::initializer_list<ui::Control*>{&rbDrives_, &rbFolder_}) control->Enable(!scanning_);
  ctdrives_.grid.Enable(!scanning_ && rbDrives_.Checked());
  edFolder_.Enable(!scanning_ && rbFolder_.Checked());
  btnBrowse_.Enable(!scanning_ && rbFolder_.Checked());
}

void Tfrmscan::actscanExecute() {
  // Each root is one entry: a folder may have ";" in its name.
  formats::Strings roots = ctdrives_.CheckedRoots();
  const std::wstring folder = edFolder_.Text();
  if (rbFolder_.Checked() && !folder.empty() && platform::FolderExists(folder)) roots = {folder};
  found_.clear();
  show_({});
  scanning_ = true;
  ModeChanged();
  scan_ = std::make_unique<TScan>(std::move(roots), ignoreMasks_, [this](std::vector<std::wstring>&& folders) {
    for (std::wstring& path : folders) found_.push_back({.path = std::move(path)});
  });
  scan_->OnTerminate = [this] { ScanFinished(); };
  progress_ = std::make_unique<ui::ProgressView>(*this, scan_->Progress(), &lblfolder_, nullptr, ui::StatusRule::kPath);
  scan_->Start();
}

void Tfrmscan::ShowFound() {
  SortByPath(found_);
  for (EmptyFolder& folder : found_) folder.iconIndex = platform::FileIconIndex(folder.path);
  show_(std::exchange(found_, {}));
}

void Tfrmscan::ScanFinished() {
  if (!scanning_) return;
  scanning_ = false;
  ShowFound();
  // The dialog closes once the worker has wholly ended.
  platform::GuiQueue::Post([this, alive = std::weak_ptr<bool>(alive_)] {
    if (!alive.expired()) Close(IDOK);
  });
}

void Tfrmscan::Cancel() {
  if (scan_ && scanning_) {
    scanning_ = false;
    scan_->Terminate();
    // The batches handed over before the end arrive while it waits.
    scan_->WaitFor();
    ShowFound();
    Close(IDOK);
    return;
  }
  Close(IDCANCEL);
}

}  // namespace hollin
