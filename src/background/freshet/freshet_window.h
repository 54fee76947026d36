// Freshet's window: the status of the check, the progress of a download and the button that stops it; and the tray
// icon whose balloon offers a waiting installer.
#pragma once

#include <chrono>
#include <string>

#include "components/tray_icon.h"
#include "foundation/language.h"
#include "progress_meter.h"
#include "ui/form.h"
#include "updater.h"

namespace freshet {

// How the program was started: by the user, by the scheduled task, or at logon for a waiting installer.
enum class StartMode { kVisible, kSchedule, kInit };
StartMode StartModeOf(int argc, wchar_t** argv);

// The class that the dashboard waits on while an update runs.
inline constexpr wchar_t kWindowClass[] = L"Tolvane-Web-Update";

class TfrmMain : public ui::Form {
 public:
  TfrmMain(StartMode mode, UpdateSetup setup);
  ~TfrmMain() override;

  State LastState() const { return state_; }

 private:
  // A window of the class that others look for, for as long as Freshet runs.
  class Beacon : public ui::Window {
   public:
    explicit Beacon(std::wstring_view caption);
  };

  void Start();
  void OfferInTray();
  void RunInstaller();
  bool Pump();
  bool ShowProgress(const TransferState& state);
  void Tell(foundation::TextId id, std::wstring_view s, UINT icon);

  StartMode mode_;
  UpdateSetup setup_;
  std::wstring caption_, installer_, installerVersion_;
  bool cancelled_ = false, busy_ = false, offered_ = false;
  State state_ = kUndecided;
  ProgressMeter meter_;
  std::chrono::steady_clock::time_point started_;

  Beacon beacon_;
  components::TCoolTrayIcon trayIcon_;
  ui::Heading heading_;
  ui::Label lblStatusLabel_, lblStatus_, lblTimeLeftLabel_, lblTimeLeft_, lblRateLabel_, lblRate_;
  ui::ProgressBar pbProgress_;
  ui::Rule rule_;
  ui::Button btnClose_;
};

}  // namespace freshet
