// Compacta's wizard: a welcome page that saves the hives, and a result page that has them replace the live ones and
// restarts Windows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "defrag.h"
#include "hive_system.h"
#include "hives.h"
#include "platform/system.h"
#include "ui/form.h"
#include "ui/pages.h"

namespace compacta {

// A bar whose filled part shows a size against a whole.
class SizeBar : public ui::Control {
 public:
  explicit SizeBar(ui::Window& parent);
  // 0 to 1 of the width.
  void SetShare(double share);
  SIZE Preferred() const override { return {ui::Scale(200), ui::Scale(14)}; }
  bool FillsWidth() const override { return true; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  double share_ = 1;
};

class TfrmCompacta : public ui::Form {
 public:
  TfrmCompacta(std::unique_ptr<HiveSystem> system, std::wstring programFolder, std::wstring tempDir);
  ~TfrmCompacta() override;
  int Page() const { return pages_.Current(); }
  const std::vector<HiveEntry>& Entries() const { return entries_; }

 private:
  void SetCaptions();
  void NextOnWelcome();
  void ShowGain();
  void NextOnResult();
  void ToWelcome();
  void SetButtons(bool back, bool next, bool cancel);

  std::unique_ptr<HiveSystem> system_;
  std::wstring programFolder_;
  // For the whole run, as a 32-bit program would otherwise not see the hives' folder.
  platform::RedirectionOff redirection_;
  std::vector<HiveEntry> entries_;
  std::vector<bool> saved_, scheduled_;
  bool backOn_ = false, nextOn_ = true, cancelOn_ = true;

  ui::Action actBack_, actNext_, actCancel_, actHelp_;
  ui::Heading heading_;
  ui::Pages pages_;
  ui::Label lblWelcome_, lblWelcome1_, lblWelcome2_, lblWelcome3_, lblWelcome4_, lblWelcome5_;
  ui::Label lblNow_, lblBefore_;
  SizeBar imgBefore_;
  ui::Label lblAfterLabel_, lblAfter_, lblAfterPercent_;
  SizeBar imgAfter_;
  ui::Label lblDiffLabel_, lblDiff_, lblDiffPercent_;
  ui::Label lblResult_, lblResult2_;
  ui::Rule rule_;
  ui::Button btnHelp_, btnBack_, btnNext_, btnCancel_;
};

}  // namespace compacta
