// Slivary's window: a page to split a file, one to join a set of pieces, and one that shows the work going on. The
// work runs on this thread and serves the window's messages after every block, so that Cancel stops it promptly.
#pragma once

#include <optional>

#include "foundation/language.h"
#include "splitting.h"
#include "ui/form.h"
#include "ui/tabs.h"
#include "ui/work_page.h"

namespace slivary {

class TfrmMain : public ui::Form {
 public:
  TfrmMain();

  // As the command line asks: a file to split, or a piece whose set is to be joined.
  void ChooseSource(std::wstring_view path);
  void ChoosePiece(std::wstring_view path);
  bool Busy() const { return work_.Busy(); }

 private:
  enum Page { kSplitPage, kJoinPage };

  void SetCaptions();
  void ShowEstimate();
  std::optional<PieceSizeChoice> SizeChoice() const;
  uint64_t PieceSize() const;
  // Reads the set that the piece field names; `chosen` when Browse or the command line put the path there.
  void ReadChosenSet(bool chosen);

  void btnBrowseSourceClick();
  void btnBrowsePieceFolderClick();
  void btnBrowsePieceClick();
  void btnBrowseJoinFolderClick();
  void btnSplitClick();
  void btnJoinClick();

  void Warn(std::wstring_view text, ui::Control* focus = nullptr);
  void Inform(std::wstring_view text);
  std::wstring FaultText(const Outcome& outcome) const;

  ui::Heading heading_;
  ui::Tabs tabs_;

  ui::Label lblSource_;
  ui::Edit edSource_;
  ui::Button btnBrowseSource_;
  ui::Label lblPieceFolder_;
  ui::Edit edPieceFolder_;
  ui::Button btnBrowsePieceFolder_;
  ui::GroupBox grpSize_;
  ui::RadioButton rbFloppy_, rbZip100_, rbGigabyte_, rbDvd_, rbUser_;
  ui::Edit edMegabytes_;
  ui::Label lblMegabytes_;
  ui::CheckBox cbSelfJoining_;
  ui::Label lblEstimate_;
  ui::Button btnSplit_;

  ui::Label lblPiece_;
  ui::Edit edPiece_;
  ui::Button btnBrowsePiece_;
  ui::GroupBox grpSet_;
  ui::Label lblSetInfo_;
  ui::Label lblJoinFolder_;
  ui::Edit edJoinFolder_;
  ui::Button btnBrowseJoinFolder_;
  ui::Button btnJoin_;

  ui::WorkPage work_;

  ui::Button btnHelp_, btnClose_;

  std::optional<PieceSet> set_;
};

}  // namespace slivary
