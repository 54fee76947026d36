// Dromil's main window: the process list with its columns, the information panel and the status bar, and the
// commands that end, block and re-prioritise processes.
#pragma once

#include <array>
#include <memory>

#include "platform/cpu_load.h"
#include "platform/system.h"
#include "platform/thread.h"
#include "process_list.h"
#include "process_model.h"
#include "settings.h"
#include "shared_parts.h"
#include "ui/form.h"
#include "ui/status_bar.h"
#include "ui/toolbar.h"
#include "ui/tree_grid.h"

namespace dromil {

class TfrmBlockList;
class Tfrmdlls;

// What the window reads; tests give their own.
struct DromilServices {
  std::unique_ptr<ProcessSystem> system = SystemProcesses();
  std::unique_ptr<platform::CpuLoad> cpu = std::make_unique<platform::CpuLoad>();
  // The program that "Replace Task Manager" names.
  std::wstring program;
};

class TfrmDromil : public ui::Form {
 public:
  explicit TfrmDromil(DromilServices services = {});
  ~TfrmDromil() override;

  // One refresh pass, started as the timer starts it and waited for.
  void RunPass();
  // The blocker's tick.
  void EndBlocked();
  // The timer's tick that starts passes and stops one that overruns.
  void RefreshTick();

  ProcessModel& Model() { return model_; }
  ui::TreeGrid& Grid() { return vtreeProcesses_; }
  ui::StatusBar& StatusLine() { return sbStatus_; }
  RatingPanel& Panel() { return panel_; }
  Tfrmdlls& Details() { return *details_; }
  const BlockList& Blocked() const { return settings_.blocked; }
  // Selects the row of a process; false when it is not listed.
  bool SelectProcess(uint32_t processId);
  const ProcessRecord* SelectedRecord() const;

  void actstopExecute();
  void actblockExecute();
  void actblocklistExecute();
  void actdllExecute();
  void actpriorityExecute(int which);
  void actreplaceExecute();
  void ShowColumn(int column, bool visible);

  static constexpr UINT kPassTimer = 1, kTitleTimer = 2, kBlockerTimer = 3;

 private:
  class RefreshThread;
  void SetCaptions();
  void BuildMenus();
  void StartPass();
  void PassDone();
  void ShowStatus();
  void SelectionChanged();
  void TakeTitles();
  bool PaintCell(ui::TreeGridCell& cell);
  void SetOnTop(bool onTop);
  void CommentExecute();
  void SaveOnClose();
  std::wstring NameOf(const ProcessRecord& record) const;
  bool HasSelection() const { return SelectedRecord() != nullptr; }

  DromilServices services_;
  // For the whole run, so that the program paths of 64-bit processes are found.
  platform::RedirectionOff redirection_;
  DromilSettings settings_;
  RatingRules rules_;
  DisplayNames names_;
  ProcessModel model_;
  uint32_t nextSerial_ = 1;
  std::unique_ptr<RefreshThread> pass_;
  int passTicks_ = 0;
  bool passRunning_ = false, firstDone_ = false, closing_ = false;

  ui::Action actstop_, actblock_, actblocklist_, actdll_, actproperties_, actgoogle_, actcomment_, actrun_, actrestart_,
      actshutdown_, actsetpriority_, actreplace_, actontop_, actinf_, acthelp_, acthome_, actexit_;
  std::array<ui::Action, 6> priorities_;
  std::array<ui::Action, kColumnCount> columns_;
  ui::Menu mainMenu_{true}, fileMenu_, processMenu_, viewMenu_, optionsMenu_, helpMenu_, priorityMenu_,
      priorityBarMenu_, popupMenu_, popupPriorityMenu_;
  ui::ToolBar toolbar_;
  ui::TreeGrid vtreeProcesses_;
  RatingPanel panel_;
  ui::StatusBar sbStatus_;
  std::unique_ptr<Tfrmdlls> details_;
};

}  // namespace dromil
