// Guardel's window: scans for the registry traces of known spyware, lists them with check boxes, and removes the
// ticked ones after their backup. One press of Start scans; once something is found, the next one removes it.
#pragma once

#include <memory>
#include <optional>

#include "dialogs/oneclick/scan_animation.h"
#include "engines/backup/clean.h"
#include "engines/spyware/spyware_clean.h"
#include "engines/spyware/spyware_scan.h"
#include "ui/form.h"
#include "ui/progress_view.h"
#include "ui/tree_grid.h"

namespace guardel {

struct Places {
  // The rule lists, and the Backups folder with its catalogue.
  std::wstring dataFolder, backupsDir;
  static Places System();
};

class Tfrmmain : public ui::Form {
 public:
  enum Next { kScan = 1, kClean = 2 };
  explicit Tfrmmain(Places places = Places::System());
  ~Tfrmmain() override;

  void btnStartClick();
  void btnCancelClick();
  void actSelectAllExecute();
  void actDeselectAllExecute();
  void actInverseExecute();
  void actRegeditExecute();
  void actIgnoreExecute();

  ui::TreeGrid& Tree() { return vtreePlaces_; }
  bool Busy() const { return scanning_ || cleaning_; }
  int StartTag() const { return tag_; }
  std::wstring ResultLine() const { return lblResult_.Text(); }
  std::wstring HintLine() const { return lblHint_.Text(); }
  // The section that the last removal's backup is listed in; empty when none was taken.
  const std::wstring& LastSession() const { return lastSession_; }

 private:
  class Model;
  void Scan();
  void Clean();
  void ScanDone();
  void CleanDone();
  void ShowBusy(bool busy);
  void SetAll(int how);
  void Warn(std::wstring_view text);
  bool FormCloseQuery();

  Places places_;
  std::unique_ptr<Model> model_;
  std::unique_ptr<engines::TSpywareScan> scan_;
  std::unique_ptr<engines::TSpywareClean> clean_;
  std::optional<ui::ProgressView> view_;
  engines::CleanOptions cleanOptions_;
  std::wstring lastSession_;
  bool stopped_ = false, scanning_ = false, cleaning_ = false;
  size_t found_ = 0;
  int tag_ = kScan;

  ui::Heading heading_;
  ui::TreeGrid vtreePlaces_;
  ui::Action actSelectAll_, actDeselectAll_, actInverse_, actRegedit_, actIgnore_, actHelp_;
  ui::Button btnSelectAll_, btnDeselectAll_, btnInverse_, btnRegedit_, btnIgnore_, btnHelp_;
  ui::Menu menu_;
  ui::Label lblHint_, lblStatus_;
  // Turns while a pass works, beside its status.
  dialogs::ScanAnimation anProcess_;
  ui::ProgressBar pbProgress_;
  ui::Label lblResult_;
  ui::Button btnStart_, btnCancel_;
};

}  // namespace guardel
