// The status page: the version, the last update and the date of the reference data, the update check, and the
// schedule of the one-click pass.
#pragma once

#include <string>

#include "shared.h"
#include "ui/form.h"

namespace integrator {

// Freshet's window while it runs.
inline constexpr std::wstring_view kUpdaterClass = L"Tolvane-Web-Update";

struct UpdateInfo {
  // Nothing when "UpdateDate" is not there: the label keeps what it showed.
  std::optional<std::wstring> updateDate;
  std::wstring refVersion;
};
// From the suite key, which is not created.
UpdateInfo ReadUpdateInfo();

class TfrmStatus : public ui::Form {
 public:
  // `programFolder` holds Freshet; empty for the running program's folder.
  TfrmStatus(ui::Window& parent, Shared& shared, std::wstring programFolder = {});

  void FormShow();
  void ShowUpdateInfo();
  void btnupdateClick();
  bool UpdateTimerRuns() const { return timerRuns_; }
  void tmrUpdateTimer();

  ui::Label lblTitle, lblVersion, lbversion, lblUpdated, lbUpdateDate, lblReference, lbrefDate;
  ui::Button btnupdate;
  ui::CheckBox cbAutoOneClick;
  ui::Label lboneclick, lboneclickScheduleStr;
  ui::Button btnOneclick, btnOptions;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void LoadCaptions();
  void cbAutoOneClickClick();
  void btnOneclickClick();
  Shared& shared_;
  std::wstring programFolder_;
  ui::GroupBox gbStatus_, gbOneclick_;
  bool timerRuns_ = false;
};

}  // namespace integrator
