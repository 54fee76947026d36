// Lumora's one window: the memory and processor graphs, freeing memory by hand, the clipboard, and the settings of
// the automatic run. It lives in the notification area.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "components/scope.h"
#include "components/tray_icon.h"
#include "lumora_settings.h"
#include "memory.h"
#include "memory_freer.h"
#include "platform/cpu_load.h"
#include "spin_edit.h"
#include "ui/form.h"
#include "ui/progress_view.h"
#include "ui/tabs.h"

namespace lumora {

// What the window reads and where its icon goes; tests give their own.
struct LumoraServices {
  std::function<MemoryFigures()> memory = ReadMemory;
  std::unique_ptr<platform::CpuLoad> cpu = std::make_unique<platform::CpuLoad>();
  components::NotifyArea* notifyArea = &components::SystemNotifyArea();
};

class TfrmLumora : public ui::Form {
 public:
  explicit TfrmLumora(LumoraServices services = {});
  ~TfrmLumora() override;

  // One refresh of the figures, as the timer does it every second.
  void Tick();
  bool WorkerRunning() const { return workerRunning_; }
  // The megabytes that the last run held at its height.
  int Freed() const { return worker_ && !workerRunning_ ? worker_->Taken() : 0; }
  components::TCoolTrayIcon& Tray() { return tray_; }
  static constexpr UINT kTickMilliseconds = 1000;

 private:
  // The window that a second start finds by its class and asks to show this one.
  class Beacon : public ui::Window {
   public:
    explicit Beacon(std::function<void()> show);
  };

  void SetCaptions();
  void LoadControls(const LumoraSettings& settings);
  LumoraSettings FromControls() const;
  void StartWorker(int megabytes);
  void WorkerDone();
  void ClipboardChanged();
  void Save();
  void HideToTray();

  LumoraServices services_;
  MemoryFigures memory_;
  int64_t totalMb_ = 0;
  uint64_t clipboardSize_ = 0;
  AutoRule rule_;
  int ticks_ = 0;
  bool workerRunning_ = false, closing_ = false;
  HWND nextViewer_ = nullptr;
  bool inViewerChain_ = false;

  ui::Action actOptimize_, actClip_, actRecommand_, actOpen_, actExit_, actHelp_;
  ui::Heading heading_;
  ui::Tabs tabs_;
  ui::GroupBox rammon_;
  components::TScope scope_;
  ui::Label labRam_, lbRamStatus_, labCpu_, labCpuPercent_;
  ui::ProgressBar barRam_, barCpu_;
  components::TIndicator indicator_;
  ui::Label lblAmount_, lblAmountValue_, lblOptimizeLine_;
  components::TMyTrackBar trackBar_;
  ui::ProgressBar barProgress_;
  ui::Button btnOptimize_;
  ui::GroupBox gbClipboard_;
  ui::Label lblClipboard_, lbClipboardSize_;
  ui::Button btnClear_;
  ui::CheckBox cbAuto_;
  ui::Label lblOptimizeAt_, lblOptimizeTo_, lblOptimizeCpu_;
  SpinEdit seAt_, seTo_, seCpu_;
  ui::CheckBox cbStartup_;
  ui::Button btnRecommended_;
  ui::Button btnHelp_, btnOk_, btnCancel_;

  HIMAGELIST images_;
  ui::Menu trayMenu_;
  components::TCoolTrayIcon tray_;
  Beacon beacon_;
  std::optional<ui::ProgressView> progressView_;
  std::unique_ptr<MemoryFreer> worker_;
};

}  // namespace lumora
