#include "dialogs/views/comment_window.h"

#include "dialogs/texts.h"
#include "foundation/data_files.h"
#include "foundation/globals.h"
#include "foundation/texts.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "ui/message_box.h"

namespace dialogs {
namespace {

// In the order of the stored opinion index.
constexpr foundation::TextId kOpinions[kOpinionCount] = {text::RatingOptional, text::RatingNeeded, text::RatingUnwanted,
                                                         text::RatingUnknown};

Result<std::wstring> MakeStartupPage(const CommentEntry& entry, const StoredComment& shown) {
  const std::wstring page = foundation::Globals().tempDir + L"tolvane_comments.html";
  if (Status unpacked = foundation::UnpackDataFile(platform::ProgramFolder() + L"data\\htmldata.dat", page);
      !unpacked) {
    return unpacked;
  }
  const auto text = platform::ReadTextFile(page);
  if (!text) return text.Error();
  const std::string filled = "\xEF\xBB\xBF" + formats::ToUtf8(FillCommentPage(*text, entry, shown));
  if (Status written = platform::WriteWholeFile(page, formats::AsBytes(filled)); !written) {
    return written;
  }
  return page;
}

}  // namespace

Tfrmcomment::Tfrmcomment(ui::Window* owner, CommentEntry entry)
    : Tfrmcomment(owner, entry.name,
                  {.read = [entry] { return ReadComment(entry); },
                   .write = [entry](const StoredComment& comment) { return WriteComment(entry, comment); }},
                  [entry](const StoredComment& shown) { return MakeStartupPage(entry, shown); }) {}

Tfrmcomment::Tfrmcomment(ui::Window* owner, std::wstring name, CommentStore store, CommentSubmit submit)
    : ui::Form(owner, {}, Kind::kDialog, true),
      store_(std::move(store)),
      submit_(std::move(submit)),
      gbEntry_(*this),
      lblOpinion_(*this),
      lblComment_(*this),
      lblShare_(*this, {}, 360),
      cbOpinion_(*this, false, 220),
      mmComment_(*this, ui::Edit::kText),
      btnsubmit_(*this),
      btnok_(*this),
      btncancel_(*this) {
  SetText(ui::PlainText(foundation::Text(text::CommentTitle)));
  lblOpinion_.SetText(foundation::Text(text::CommentOpinion));
  lblComment_.SetText(foundation::Text(text::CommentText));
  lblShare_.SetText(foundation::Text(text::CommentShare));
  btnsubmit_.SetText(foundation::Text(text::CommentSubmit));
  btnok_.SetText(foundation::Text(text::Ok));
  btncancel_.SetText(foundation::Text(text::Cancel));
  // The frame carries the entry's own name, which may hold an "&".
  gbEntry_.SetText(formats::ReplaceText(name, L"&", L"&&"));
  formats::Strings opinions;
  for (const foundation::TextId id : kOpinions) opinions.push_back(ui::PlainText(foundation::Text(id)));
  cbOpinion_.SetItems(opinions);

  StoredComment stored = store_.read ? store_.read() : StoredComment{};
  if (stored.opinion < 0 || stored.opinion >= kOpinionCount) stored.opinion = 0;
  cbOpinion_.Select(stored.opinion);
  mmComment_.SetText(stored.text);

  btnok_.OnClick = [this] { btnokClick(); };
  btnsubmit_.OnClick = [this] { btnsubmitClick(); };
  btncancel_.modalResult = IDCANCEL;
  SetDefaultButton(btnok_);
  SetCancelButton(btncancel_);
  const ui::Box inside = ui::Column({ui::Row({lblOpinion_, cbOpinion_}), lblComment_, ui::Stretch(mmComment_),
                                     ui::Row({ui::Stretch(lblShare_), btnsubmit_})});
  SetLayout(ui::Column(
      {ui::Stretch(ui::Framed{&gbEntry_, inside, gbEntry_.Insets()}), ui::Row({ui::Gap{}, btnok_, btncancel_})}, 9));
  FitToContent(480, 340);
}

StoredComment Tfrmcomment::Shown() const { return {std::max(0, cbOpinion_.Selected()), mmComment_.Text()}; }

void Tfrmcomment::btnokClick() {
  const StoredComment shown = Shown();
  // Kept for this entry only; without the key the opinion still counts for this run.
  if (store_.write) Ignore(store_.write(shown));
  rating_ = OpinionRating(shown.opinion);
  comment_ = shown.text;
  Close(IDOK);
}

Result<std::wstring> Tfrmcomment::MakeCommentPage() {
  if (!submit_) return error::NotSupported;
  return submit_(Shown());
}

void Tfrmcomment::btnsubmitClick() {
  auto page = MakeCommentPage();
  Status opened = page ? Status() : page.Error();
  if (page) {
    const auto run = platform::ShellRun({.file = *page, .verb = L"open", .owner = Handle()});
    if (!run) opened = run.Error();
  }
  if (!opened) {
    ui::MessageBox(Handle(), ui::PlainText(foundation::Text(text::CommentPageFailed, platform::ErrorText(opened))),
                   ui::PlainText(foundation::Text(text::Warning)), MB_ICONWARNING);
  }
}

}  // namespace dialogs
