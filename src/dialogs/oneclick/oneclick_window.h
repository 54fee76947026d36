// The one-click maintenance window: six areas scanned in one pass and repaired in a second. The dashboard embeds it
// in a page; Brisola shows it as a window of its own with a skin.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "area_workers.h"
#include "components/skinned_button.h"
#include "components/tray_icon.h"
#include "oneclick_pass.h"
#include "platform/handle.h"
#include "scan_animation.h"
#include "ui/action.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/progress_view.h"

namespace dialogs {

inline constexpr UINT WM_ONECLICK_RELOADLANGUAGE = 0x8A89;

// The colours of the texts. The dashboard's are fixed; Brisola's come from its skin.
struct OneClickColours {
  COLORREF analysis = RGB(0, 0x80, 0), problems = RGB(0xFF, 0, 0);
  // Nothing keeps the system's colour.
  std::optional<COLORREF> title, desc, process, button, back;
};

class Tfrmoneclick : public ui::Form {
 public:
  struct Options {
    // How fast the tray icon turns while a scheduled run works.
    int cycleInterval = 200;
    // Brisola's two buttons are drawn from its skin; the dashboard's are the system's.
    bool skinnedButtons = false;
    // The first argument of the command line; read from it when not given.
    std::optional<std::wstring> firstArgument;
    // Kept free above the areas for a skin's banner, in 96-dpi pixels.
    int bannerHeight = 0;
    // Whether the working area's picture blinks; Brisola's stays lit while its area runs.
    bool blinks = true;
    // The threads of an area's scan and of its clean.
    std::function<AreaWorker(Area)> makeScan = MakeScan, makeClean = MakeClean;
  };

  // With a parent the window is a page of it; without one it is a main window.
  Tfrmoneclick(ui::Window* parent, Options options);
  ~Tfrmoneclick() override;

  // What btnStart does: a scan, or the repair once a scan has found something (Tag 2).
  void btnStartClick();
  void btnCancelClick();
  // The two passes themselves: a scan of the ticked areas, and the repair of what it found.
  void RunOneClickScan();
  void RunOneClickRepair();
  void StopOneClickThreads();
  int StartTag() const { return tag_; }
  bool Cancelled() const { return cancelled_; }
  bool Busy() const { return busy_; }
  // What the last scan found, and what the last repair did.
  const PassCounts& Found() const { return found_; }
  const PassCounts& Repaired() const { return repaired_; }
  // Whether every area of the last repair was repaired whole.
  bool RepairComplete() const { return repairComplete_; }
  // The balloon text of the last scheduled run.
  const std::wstring& BalloonShown() const { return balloon_; }

  struct AreaControls {
    AreaControls(ui::Window& parent, Area area);
    Area area;
    ui::Picture image;
    // The box carries the area's name, so that a click on the name ticks it and a screen reader names it.
    ui::CheckBox check;
    ui::Label desc, status, details;
  };
  AreaControls& Controls(Area area) { return *areas_[static_cast<size_t>(area)]; }
  ui::Label& ProcessLabel() { return lbProcess; }
  ui::Label& ContinueLabel() { return lbContinue; }
  ui::Control& StartButton() { return *btnStart_; }
  ui::Control& CancelButton() { return *btnCancel_; }
  ScanAnimation& Animation() { return anProcess; }
  components::TCoolTrayIcon& TrayIcon() { return trayIcon; }

 protected:
  // Sets every caption from the language texts; Brisola adds its title.
  virtual void LoadOneClickCaptions();
  void SetColours(const OneClickColours& colours);
  const OneClickColours& Colours() const { return colours_; }
  // Skinned buttons, when the options asked for them.
  components::TimageBtn* SkinnedStart() { return skinnedStart_; }
  components::TimageBtn* SkinnedCancel() { return skinnedCancel_; }
  // Paints the window's background; the plain colour when not set.
  std::function<void(HDC, const RECT&)> paintBackground;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void FinishLayout(int bannerHeight);
  void Relayout();
  void ScheduledRun();
  void StartProcess();
  void EndProcess();
  void ShowStatus(AreaControls& row, std::wstring_view text, bool problem);
  // Starts the worker in `field` and serves messages until its OnTerminate has cleared the field.
  void RunAndWait(std::unique_ptr<platform::Worker>& field, AreaWorker worker,
                  const std::function<void(const AreaOutcome&)>& done);
  void SetStartMode(int tag);
  void ReportFailures(const formats::Strings& failures);
  AreaChoice Ticked() const;
  void SaveChoice() const;
  void SetColour(HWND control, COLORREF colour);

  Options options_;
  ui::Window* parent_;
  std::array<std::unique_ptr<AreaControls>, kAreaCount> areas_;
  ui::Label lbProcess;
  ui::ProgressBar pbProcess;
  ScanAnimation anProcess;
  ui::Label lbContinue, lblTracks;
  std::unique_ptr<ui::Control> btnStart_, btnCancel_;
  components::TimageBtn *skinnedStart_ = nullptr, *skinnedCancel_ = nullptr;
  ui::Action actCancel, actPrivacytracks, actOptions;
  ui::Menu PopTracks, trayMenu;
  components::TCoolTrayIcon trayIcon;
  platform::Owned<platform::detail::NullTraits<HIMAGELIST, ::ImageList_Destroy>> trayIcons_;

  // The twelve threads: one field per scan and per clean, set while it runs.
  std::array<std::unique_ptr<platform::Worker>, kAreaCount> scans_, cleans_;
  // Threads whose OnTerminate has run; freed once the wait for them is over, never inside their own OnTerminate.
  std::vector<std::unique_ptr<platform::Worker>> ended_;
  std::unique_ptr<ui::ProgressView> progressView_;
  std::optional<Area> blinking_;
  bool cancelled_ = false, busy_ = false, repairComplete_ = true, closing_ = false;
  int tag_ = 1;
  int64_t total_ = 0;
  PassCounts found_, repaired_;
  std::wstring balloon_;
  OneClickColours colours_;
  std::map<HWND, COLORREF> textColours_;
  platform::GdiObject backBrush_;
};

}  // namespace dialogs
