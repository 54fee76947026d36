#include "scan_dialog.h"

#include "foundation/globals.h"
#include "texts.h"
#include "ui/message_box.h"

namespace pathwell {

Tfrmscan::Tfrmscan(ui::Window* owner, Show show)
    : ui::Form(owner, foundation::Text(text::ScanEntry), Kind::kDialog, false),
      show_(std::move(show)),
      settings_(ReadSettings()),
      heading_(*this, ui::ProgramIcon(32), foundation::Text(text::ShortcutFixer), foundation::Text(text::PathwellLine),
               380),
      gbWhere_(*this, foundation::Text(text::WhereToLook)),
      rbstartmenu_(*this, foundation::Text(text::StartMenuMode), true),
      cbemptyfolder_(*this, foundation::Text(text::IncludeEmpty)),
      rbdrives_(*this, foundation::Text(text::DrivesMode), false),
      ctdrives_(
          *this, dialogs::DrivePicker::Style::kMegabytes,
          {foundation::Text(text::Name), foundation::Text(text::TotalColumn), foundation::Text(text::FreeColumn)}),
      lblfile_(*this),
      actscan_(foundation::Text(text::ScanEntry)),
      btnScan_(*this),
      btnCancel_(*this, foundation::Text(text::Cancel)) {
  Ignore(ctdrives_.Load(DRIVE_FIXED));
  for (size_t i = 0; i < ctdrives_.Drives().size(); ++i) {
    ctdrives_.SetChecked(i, formats::Lower(settings_.selectedDrives).find(formats::Lower(ctdrives_.Drives()[i].root)) !=
                                std::wstring::npos);
  }
  rbstartmenu_.SetChecked(!settings_.scanDrives);
  rbdrives_.SetChecked(settings_.scanDrives);
  cbemptyfolder_.SetChecked(settings_.includeEmptyFolder);
  rbstartmenu_.OnClick = [this] { ModeChanged(); };
  rbdrives_.OnClick = [this] { ModeChanged(); };
  actscan_.EnabledWhile([this] { return !scanning_; });
  actscan_.OnExecute([this] { actscanExecute(); });
  btnScan_.SetAction(actscan_);
  btnScan_.SetIcon(ui::NamedIcon(L"scan", 16));
  AddAction(actscan_);
  btnCancel_.OnClick = [this] { actcancelExecute(); };
  SetDefaultButton(btnScan_);
  SetCancelButton(btnCancel_);
  SetLayout(ui::Column({heading_.Layout(),
                        ui::Framed{&gbWhere_,
                                   ui::Column({rbstartmenu_, ui::Row({ui::Space{18}, cbemptyfolder_}), rbdrives_,
                                               ui::Row({ui::Space{18}, ui::Stretch(ctdrives_.grid)})}),
                                   {10, 20, 10, 10}},
                        lblfile_, ui::Row({ui::Gap{}, btnScan_, btnCancel_})}));
  FitToContent(460, 420);
  ModeChanged();
  // The title bar's button and Alt+F4 stop a scan as Cancel does.
  OnCloseQuery = [this] {
    StopScan();
    return true;
  };
  OnClosed = [this] { WriteSettings(); };
}

Tfrmscan::~Tfrmscan() {
  progress_.reset();
  scan_.reset();
}

void Tfrmscan::ChooseDrives(bool drives) {
  rbdrives_.SetChecked(drives);
  rbstartmenu_.SetChecked(!drives);
  ModeChanged();
}

void Tfrmscan::ModeChanged() {
  const bool drives = rbdrives_.Checked();
  cbemptyfolder_.Enable(!drives && !scanning_);
  ctdrives_.grid.Enable(drives && !scanning_);
  rbdrives_.Enable(!scanning_);
  rbstartmenu_.Enable(!scanning_);
}

engines::ShortcutScanOptions Tfrmscan::Roots(bool drives, const std::vector<std::wstring>& driveRoots,
                                             bool includeEmpty) {
  engines::ShortcutScanOptions options = engines::ShortcutScanOptions::StartMenu();
  if (drives) {
    options.roots.clear();
    for (const std::wstring& root : driveRoots) options.roots.push_back(root);
  }
  options.includeEmptyFolders = !drives && includeEmpty;
  return options;
}

void Tfrmscan::actscanExecute() {
  found_.clear();
  show_({});
  scanning_ = true;
  ModeChanged();
  scan_ = std::make_unique<engines::TShortcutsScan>(
      Roots(rbdrives_.Checked(), ctdrives_.CheckedRoots(), cbemptyfolder_.Checked()),
      [this](std::vector<foundation::ShortcutsData>&& items) {
        for (const auto& item : items) found_.push_back(Finding::From(item));
      });
  scan_->OnTerminate = [this] { ScanFinished(); };
  progress_ = std::make_unique<ui::ProgressView>(*this, scan_->Progress(), &lblfile_, nullptr, ui::StatusRule::kPath);
  scan_->Start();
}

void Tfrmscan::ScanFinished() {
  if (!scanning_) return;
  scanning_ = false;
  ModeChanged();
  const bool none = found_.empty();
  show_(std::exchange(found_, {}));
  if (none) {
    ui::MessageBox(Handle(), foundation::Text(text::NothingFound), foundation::Text(text::Information),
                   MB_ICONINFORMATION);
  }
  // The window closes once the worker has wholly ended.
  platform::GuiQueue::Post([this, alive = std::weak_ptr<bool>(alive_)] {
    if (!alive.expired()) Close(IDOK);
  });
}

void Tfrmscan::StopScan() {
  if (!scan_ || !scanning_) return;
  scanning_ = false;
  scan_->Terminate();
  // The batches handed over before the end arrive while it waits.
  scan_->WaitFor();
  show_(std::exchange(found_, {}));
}

void Tfrmscan::actcancelExecute() {
  StopScan();
  Close(IDCANCEL);
}

void Tfrmscan::WriteSettings() {
  settings_.scanDrives = rbdrives_.Checked();
  settings_.includeEmptyFolder = cbemptyfolder_.Checked();
  settings_.selectedDrives.clear();
  for (const std::wstring& root : ctdrives_.CheckedRoots()) settings_.selectedDrives += root;
  Ignore(pathwell::WriteSettings(settings_));
}

}  // namespace pathwell
