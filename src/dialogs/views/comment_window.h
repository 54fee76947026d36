// The user's opinion of a program and a comment on it, kept for the program and offered to a library of programs
// on a web page. Startup entries are kept by entry; other programs bring their own store and page.
#pragma once

#include "dialogs/views/comment_page.h"
#include "ui/form.h"

namespace dialogs {

class Tfrmcomment : public ui::Form {
 public:
  // A startup entry, kept under "startup\comment" and shared on the startup library's page.
  Tfrmcomment(ui::Window* owner, CommentEntry entry);
  // A program shown by `name`, kept and shared by its caller.
  Tfrmcomment(ui::Window* owner, std::wstring name, CommentStore store, CommentSubmit submit);

  // After OK: the rating of the chosen opinion, and the comment.
  int Rating() const { return rating_; }
  const std::wstring& Comment() const { return comment_; }

  void btnokClick();
  void btnsubmitClick();
  // The comment page for what the window shows, in the temporary folder; its path.
  Result<std::wstring> MakeCommentPage();

  ui::ComboBox& Opinions() { return cbOpinion_; }
  ui::Edit& CommentEdit() { return mmComment_; }

 private:
  StoredComment Shown() const;

  CommentStore store_;
  CommentSubmit submit_;
  int rating_ = -1;
  std::wstring comment_;
  ui::GroupBox gbEntry_;
  ui::Label lblOpinion_, lblComment_, lblShare_;
  ui::ComboBox cbOpinion_;
  ui::Edit mmComment_;
  ui::Button btnsubmit_, btnok_, btncancel_;
};

}  // namespace dialogs
