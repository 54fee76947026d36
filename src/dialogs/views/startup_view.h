// The startup entries of the last startup scan, with their ratings and file details: the user unticks what must
// keep starting, and may rate an entry and comment on it.
#pragma once

#include "dialogs/views/comment_window.h"
#include "foundation/language.h"
#include "foundation/result_lists.h"
#include "platform/handle.h"
#include "ui/form.h"
#include "ui/tree_grid.h"

namespace dialogs {

class TfrmStartup : public ui::Form {
 public:
  enum Column { kName, kRating, kCommand, kAction, kSection };
  // Shows foundation::Results().startup.
  explicit TfrmStartup(ui::Window* owner);
  TfrmStartup(ui::Window* owner, std::vector<foundation::StartupData>& items);
  ~TfrmStartup() override;

  void btnOKClick();
  void vtreeEntriesChange();
  void lbcommentClick();
  void lbmoreinfoClick();

  ui::TreeGrid& Tree() { return vtreeEntries_; }
  // The details as shown for the selected entry.
  std::wstring NameLine() const { return lblname_.Text(); }
  std::wstring StatusLine() const { return lbstatus_.Text(); }
  // The band's picture, 1 (should not run) to 5 (needed), as the shared rating code numbers them.
  int StatusImage() const { return statusImage_; }
  HICON StatusIcon() const;
  // Opens the comment window; a test answers it instead.
  std::function<int(Tfrmcomment& window)> showComment;

 private:
  class Model;
  bool PaintCell(ui::TreeGridCell& cell);
  CommentEntry EntryOf(const foundation::StartupData& item) const;

  std::vector<foundation::StartupData>& items_;
  std::vector<bool> ticked_;
  std::unique_ptr<Model> model_;
  ui::Heading heading_;
  ui::TreeGrid vtreeEntries_;
  ui::Picture imgIcon_, imgstatus_;
  ui::Label lblname_, lblproduct_, lblcompany_, lbstatus_, lbcomment_, lbmoreinfo_;
  ui::Button btnOK_, btnCancel_;
  platform::IconHandle largeIcon_;
  int statusImage_ = 0;
};

}  // namespace dialogs
