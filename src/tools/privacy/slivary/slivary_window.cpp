#include "slivary_window.h"

#include "foundation/text_services.h"
#include "foundation/texts.h"
#include "foundation/tool_services.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/locale.h"
#include "platform/shell.h"
#include "texts.h"
#include "ui/message_box.h"

namespace slivary {
namespace {

using formats::PieceFault;

// "1,234,567" in the user's thousands separator.
std::wstring Grouped(uint64_t number) {
  const std::wstring digits = std::to_wstring(number), separator = platform::UserNumberSeparators().thousands;
  std::wstring grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += separator;
    grouped += digits[i];
  }
  return grouped;
}

std::wstring Trimmed(const ui::Edit& edit) { return formats::Trim(edit.Text()); }

// The set's lines before any piece is named.
std::wstring BlankSetInfo() {
  return foundation::Text(text::SetName) + L"\n" + foundation::Text(text::SetSize) + L"\n" +
         foundation::Text(text::SetCount);
}

// The number in the field; 0 for none, and for one too large to be a size.
int NumberIn(const ui::Edit& edit) {
  const auto number = formats::ParseInt(Trimmed(edit));
  return number && *number > 0 && *number <= 1'000'000 ? static_cast<int>(*number) : 0;
}

}  // namespace

TfrmMain::TfrmMain()
    : ui::Form(nullptr, foundation::Text(text::Slivary), Kind::kMain, false),
      heading_(*this, ui::ProgramIcon(32), {}, {}),
      tabs_(*this),
      lblSource_(*this),
      edSource_(*this, ui::Edit::kLine, 300),
      btnBrowseSource_(*this),
      lblPieceFolder_(*this),
      edPieceFolder_(*this, ui::Edit::kLine, 300),
      btnBrowsePieceFolder_(*this),
      grpSize_(*this),
      rbFloppy_(*this, {}, true),
      rbZip100_(*this, {}, false),
      rbGigabyte_(*this, {}, false),
      rbDvd_(*this, {}, false),
      rbUser_(*this, {}, false),
      edMegabytes_(*this, ui::Edit::kNumber, 60),
      lblMegabytes_(*this),
      cbSelfJoining_(*this),
      lblEstimate_(*this, {}, 400),
      btnSplit_(*this),
      lblPiece_(*this),
      edPiece_(*this, ui::Edit::kLine, 300),
      btnBrowsePiece_(*this),
      grpSet_(*this),
      lblSetInfo_(*this, {}, 400),
      lblJoinFolder_(*this),
      edJoinFolder_(*this, ui::Edit::kLine, 300),
      btnBrowseJoinFolder_(*this),
      btnJoin_(*this),
      work_(*this, tabs_, btnClose_),
      btnHelp_(*this),
      btnClose_(*this) {
  SetCaptions();
  rbFloppy_.SetChecked(true);
  edMegabytes_.SetText(L"650");

  edSource_.OnChange = [this] { ShowEstimate(); };
  edPieceFolder_.OnChange = [this] { ShowEstimate(); };
  edMegabytes_.OnChange = [this] { ShowEstimate(); };
  for (ui::RadioButton* choice : {&rbFloppy_, &rbZip100_, &rbGigabyte_, &rbDvd_, &rbUser_}) {
    choice->OnClick = [this] { ShowEstimate(); };
  }
  cbSelfJoining_.OnClick = [this] { ShowEstimate(); };
  // What is typed or pasted into the piece field is the set; Browse and the command line read it as they set it.
  edPiece_.OnChange = [this] { ReadChosenSet(false); };
  btnBrowseSource_.OnClick = [this] { btnBrowseSourceClick(); };
  btnBrowsePieceFolder_.OnClick = [this] { btnBrowsePieceFolderClick(); };
  btnSplit_.OnClick = [this] { btnSplitClick(); };
  btnBrowsePiece_.OnClick = [this] { btnBrowsePieceClick(); };
  btnBrowseJoinFolder_.OnClick = [this] { btnBrowseJoinFolderClick(); };
  btnJoin_.OnClick = [this] { btnJoinClick(); };
  btnHelp_.OnClick = [this] { foundation::ShowHelp(Handle(), foundation::help_page::kSlivary); };
  OnHelp([this] { foundation::ShowHelp(Handle(), foundation::help_page::kSlivary); });
  btnClose_.OnClick = [this] { Close(); };
  SetCancelButton(btnClose_);
  // Enter splits on the split page and joins on the join page, from any of their fields.
  SetDefaultButtons({&btnSplit_, &btnJoin_});
  // The work ends at its next block, and the window with it.
  OnCloseQuery = [this] { return work_.QueryClose(); };

  // The browse buttons share one width, so that the fields beside them end in one column.
  long browseWidth = 0;
  for (const ui::Button* browse :
       {&btnBrowseSource_, &btnBrowsePieceFolder_, &btnBrowsePiece_, &btnBrowseJoinFolder_}) {
    browseWidth = std::max(browseWidth, browse->Preferred().cx);
  }
  for (ui::Button* browse : {&btnBrowseSource_, &btnBrowsePieceFolder_, &btnBrowsePiece_, &btnBrowseJoinFolder_}) {
    browse->minimumWidth = browseWidth;
  }
  work_.MatchWidth({&btnSplit_, &btnJoin_});

  const RECT sizeInsets = grpSize_.Insets(), setInsets = grpSet_.Insets();
  tabs_.Add({}, ui::Column({lblSource_, ui::Row({ui::Stretch(edSource_), btnBrowseSource_}), lblPieceFolder_,
                            ui::Row({ui::Stretch(edPieceFolder_), btnBrowsePieceFolder_}), ui::Space{2},
                            ui::Framed{&grpSize_,
                                       ui::Column({rbFloppy_, rbZip100_, rbGigabyte_, rbDvd_,
                                                   ui::Row({rbUser_, edMegabytes_, lblMegabytes_})},
                                                  5),
                                       sizeInsets},
                            cbSelfJoining_, lblEstimate_, ui::Gap{}, ui::Row({ui::Gap{}, btnSplit_})}));
  tabs_.Add({}, ui::Column({lblPiece_, ui::Row({ui::Stretch(edPiece_), btnBrowsePiece_}), ui::Space{2},
                            ui::Framed{&grpSet_, ui::Column({lblSetInfo_}), setInsets}, lblJoinFolder_,
                            ui::Row({ui::Stretch(edJoinFolder_), btnBrowseJoinFolder_}), ui::Gap{},
                            ui::Row({ui::Gap{}, btnJoin_})}));
  work_.Add();
  SetCaptions();
  tabs_.Select(kSplitPage);
  SetLayout(ui::Column({heading_.Layout(), ui::Stretch(tabs_), ui::Row({btnHelp_, ui::Gap{}, btnClose_})}, 9));
  FitToContent(520);
  ShowEstimate();
}

void TfrmMain::SetCaptions() {
  SetText(ui::PlainText(foundation::Text(text::Slivary)));
  heading_.SetTexts(foundation::Text(text::Slivary), foundation::Text(text::SlivaryLine));
  if (tabs_.Count() == 3) {
    tabs_.SetCaption(kSplitPage, foundation::Text(text::SplitTab));
    tabs_.SetCaption(kJoinPage, foundation::Text(text::JoinTab));
    tabs_.SetCaption(work_.Page(), foundation::Text(text::SplitTab));
  }
  lblSource_.SetText(foundation::Text(text::SourceLabel));
  lblPieceFolder_.SetText(foundation::Text(text::PieceFolderLabel));
  grpSize_.SetText(foundation::Text(text::PieceSize));
  rbFloppy_.SetText(foundation::Text(text::Floppy));
  rbZip100_.SetText(foundation::Text(text::Zip100));
  rbGigabyte_.SetText(foundation::Text(text::Gigabyte));
  rbDvd_.SetText(foundation::Text(text::Dvd));
  rbUser_.SetText(foundation::Text(text::UserSize));
  lblMegabytes_.SetText(foundation::Text(text::Megabytes));
  cbSelfJoining_.SetText(foundation::Text(text::SelfJoining));
  btnSplit_.SetText(foundation::Text(text::SplitButton));
  lblPiece_.SetText(foundation::Text(text::PieceLabel));
  grpSet_.SetText(foundation::Text(text::SetInformation));
  lblSetInfo_.SetText(BlankSetInfo());
  lblJoinFolder_.SetText(foundation::Text(text::JoinFolderLabel));
  btnJoin_.SetText(foundation::Text(text::JoinButton));
  work_.SetTexts(foundation::Text(text::Splitting), foundation::Text(text::Cancel));
  for (ui::Button* browse : {&btnBrowseSource_, &btnBrowsePieceFolder_, &btnBrowsePiece_, &btnBrowseJoinFolder_}) {
    browse->SetText(foundation::Text(text::Browse));
  }
  btnHelp_.SetText(foundation::Text(text::Help));
  btnClose_.SetText(foundation::Text(text::Close));
}

std::optional<PieceSizeChoice> TfrmMain::SizeChoice() const {
  const std::pair<const ui::RadioButton*, PieceSizeChoice> choices[] = {{&rbFloppy_, PieceSizeChoice::kFloppy},
                                                                        {&rbZip100_, PieceSizeChoice::kZip100},
                                                                        {&rbGigabyte_, PieceSizeChoice::kGigabyte},
                                                                        {&rbDvd_, PieceSizeChoice::kDvd},
                                                                        {&rbUser_, PieceSizeChoice::kUser}};
  for (const auto& [button, choice] : choices) {
    if (button->Checked()) return choice;
  }
  return std::nullopt;
}

uint64_t TfrmMain::PieceSize() const {
  const int megabytes = NumberIn(edMegabytes_);
  return PieceSizeOf(SizeChoice().value_or(PieceSizeChoice::kFloppy), megabytes);
}

void TfrmMain::ShowEstimate() {
  const std::wstring source = Trimmed(edSource_);
  if (Trimmed(edPieceFolder_).empty() && source.size() > 3 && platform::FileExists(source)) {
    edPieceFolder_.SetText(platform::ParentFolder(source));
  }
  std::wstring estimate;
  if (source.size() > 3) {
    const auto size = platform::FileSize(source);
    std::optional<uint64_t> joinerSize;
    if (cbSelfJoining_.Checked()) joinerSize = platform::FileSize(JoinerProgramPath()).Or(0);
    const auto count = size ? formats::PieceCount(*size, PieceSize(), joinerSize) : Result<int32_t>(size.Error());
    if (count) estimate = foundation::Text(text::Estimate, Grouped(static_cast<uint64_t>(*count)));
  }
  lblEstimate_.SetText(estimate);
}

void TfrmMain::ChooseSource(std::wstring_view path) {
  tabs_.Select(kSplitPage);
  edSource_.SetText(path);
  edPieceFolder_.SetText(platform::ParentFolder(path));
  ShowEstimate();
}

void TfrmMain::ChoosePiece(std::wstring_view path) {
  tabs_.Select(kJoinPage);
  edPiece_.SetText(path);
  ReadChosenSet(true);
}

void TfrmMain::ReadChosenSet(bool chosen) {
  set_.reset();
  const std::wstring path = Trimmed(edPiece_);
  // A path being typed names no folder yet: only one that was chosen, or a file that is there, gives the default.
  if (Trimmed(edJoinFolder_).empty() && (chosen || platform::FileExists(path))) {
    edJoinFolder_.SetText(platform::ParentFolder(path));
  }
  // An emptied field names no set, and is no file that failed.
  if (path.empty()) return lblSetInfo_.SetText(BlankSetInfo());
  auto set = ReadSet(path);
  if (!set) {
    const Status why = set.Error();
    lblSetInfo_.SetText(why == error::BadFormat     ? foundation::Text(text::NotAPiece)
                        : why == error::InvalidData ? foundation::Text(text::DamagedSet)
                                                    : foundation::Text(text::NotOpened, path) + L"\n" +
                                                          foundation::Text(text::Reason, platform::ErrorText(why)));
    return;
  }
  const uint64_t size = static_cast<uint64_t>(set->header.sourceSize);
  lblSetInfo_.SetText(foundation::Text(text::SetName) + L" " + set->name + L"\n" + foundation::Text(text::SetSize) +
                      L" " + foundation::FormatSize(set->header.sourceSize) + L" (" + Grouped(size) + L" byte)\n" +
                      foundation::Text(text::SetCount) + L" " + Grouped(static_cast<uint64_t>(set->header.count)));
  set_ = std::move(*set);
}

void TfrmMain::btnBrowseSourceClick() {
  const auto file =
      platform::ChooseFile(Handle(), foundation::Text(text::AllFiles) + L" (*.*)|*.*", Trimmed(edSource_));
  if (!file) return;
  edSource_.SetText(*file);
  if (Trimmed(edPieceFolder_).empty()) edPieceFolder_.SetText(platform::ParentFolder(*file));
  ShowEstimate();
}

void TfrmMain::btnBrowsePieceFolderClick() {
  const std::wstring folder = foundation::BrowseForFolder(
      Handle(), ui::PlainText(foundation::Text(text::ChoosePieceFolder)), Trimmed(edPieceFolder_), true);
  if (!folder.empty()) edPieceFolder_.SetText(platform::IncludeTrailingSlash(folder));
}

void TfrmMain::btnBrowsePieceClick() {
  const auto file = platform::ChooseFile(
      Handle(), ui::PlainText(foundation::Text(text::PieceFilter)) + L"(*.tfs)|*.tfs", Trimmed(edPiece_));
  if (!file) return;
  edPiece_.SetText(*file);
  ReadChosenSet(true);
}

void TfrmMain::btnBrowseJoinFolderClick() {
  const std::wstring folder = foundation::BrowseForFolder(
      Handle(), ui::PlainText(foundation::Text(text::ChooseJoinFolder)), Trimmed(edJoinFolder_), true);
  if (!folder.empty()) edJoinFolder_.SetText(platform::IncludeTrailingSlash(folder));
}

void TfrmMain::Warn(std::wstring_view message, ui::Control* focus) {
  ui::MessageBox(Handle(), message, foundation::Text(text::Warning), MB_ICONWARNING | MB_OK);
  if (focus) focus->Focus();
}

void TfrmMain::Inform(std::wstring_view message) {
  ui::MessageBox(Handle(), message, foundation::Text(text::Information), MB_ICONINFORMATION | MB_OK);
}

void TfrmMain::btnSplitClick() {
  const std::wstring source = Trimmed(edSource_);
  if (source.size() <= 3) return Warn(foundation::Text(text::NoSource), &edSource_);
  const auto size = platform::FileSize(source);
  if (!size) {
    if (size.Error().NotFound()) return Warn(foundation::Text(text::SourceMissing), &edSource_);
    return Warn(foundation::Text(text::NotOpened, source) + L"\n" +
                    foundation::Text(text::Reason, platform::ErrorText(size.Error())),
                &edSource_);
  }
  const int megabytes = NumberIn(edMegabytes_);
  if (rbUser_.Checked() && (megabytes < 1 || megabytes > formats::kLargestUserPieceMegabytes)) {
    return Warn(foundation::Text(text::UserSizeRange, std::to_wstring(formats::kLargestUserPieceMegabytes)),
                &edMegabytes_);
  }
  SplitRequest request{.source = source, .pieceSize = PieceSize()};
  // The joining program is read before anything is written: without it the pieces could not join themselves.
  if (cbSelfJoining_.Checked()) {
    const std::wstring joiner = JoinerProgramPath();
    const auto joinerSize = platform::FileSize(joiner);
    if (!joinerSize) {
      return Warn(joinerSize.Error().NotFound()
                      ? foundation::Text(text::JoinerMissing, joiner)
                      : foundation::Text(text::JoinerUnreadable, joiner) + L"\n" +
                            foundation::Text(text::Reason, platform::ErrorText(joinerSize.Error())));
    }
    request.joiner = joiner;
    request.joinerSize = *joinerSize;
  }
  const auto count =
      formats::PieceCount(*size, request.pieceSize, request.joiner ? std::optional(request.joinerSize) : std::nullopt);
  if (!count || *count <= 1) return Warn(foundation::Text(text::OnePiece));

  const std::wstring folderText = Trimmed(edPieceFolder_);
  if (folderText.size() <= 2) return Warn(foundation::Text(text::NoFolder), &edPieceFolder_);
  request.folder = platform::IncludeTrailingSlash(folderText);
  if (const Status made = platform::CreateFolders(request.folder); !made) {
    return Warn(foundation::Text(text::FolderNotCreated, request.folder), &edPieceFolder_);
  }
  const uint64_t payload = request.pieceSize - formats::kPieceHeaderSize;
  const uint64_t needed = *size + (request.joiner ? payload + 1'048'576 : 0);
  if (const auto free = FreeSpace(request.folder); !free || *free < needed) {
    return Warn(foundation::Text(text::NoRoom, platform::DriveOf(request.folder)));
  }

  work_.Begin(foundation::Text(text::SplitTab), foundation::Text(text::Splitting));
  const Outcome outcome = SplitFile(
      request, [this](int percent) { work_.Show(percent); }, work_.Token());
  work_.End(kSplitPage);
  if (outcome) {
    Inform(foundation::Text(text::Split, platform::ExcludeTrailingSlash(request.folder)));
  } else {
    Warn(foundation::Text(text::Failed) + L"\n\n" + FaultText(outcome) + L"\n" +
         foundation::Text(text::PiecesStay, platform::ExcludeTrailingSlash(request.folder)));
  }
  if (work_.CloseAfterWork()) Close();
}

void TfrmMain::btnJoinClick() {
  // The set that the field names now, read afresh: the pieces may have changed since it was chosen.
  ReadChosenSet(false);
  if (!set_) return Warn(foundation::Text(text::NotAPiece), &edPiece_);
  const std::wstring folderText = Trimmed(edJoinFolder_);
  if (folderText.size() <= 2) return Warn(foundation::Text(text::NoFolder), &edJoinFolder_);
  const std::wstring folder = platform::IncludeTrailingSlash(folderText);
  if (const Status made = platform::CreateFolders(folder); !made) {
    return Warn(foundation::Text(text::FolderNotCreated, folder), &edJoinFolder_);
  }
  // Every piece is looked at before anything is written; missing ones are listed together.
  int32_t unopened = 0;
  const auto problems = formats::CheckPieces(set_->header, OpenerOf(*set_, &unopened));
  std::wstring missing;
  for (const formats::PieceProblem& problem : problems) {
    if (problem.fault == PieceFault::Missing) missing += L"\n" + formats::PieceFileName(set_->name, problem.piece);
  }
  if (!missing.empty()) return Warn(foundation::Text(text::PiecesMissing) + L"\n" + missing);
  if (!problems.empty()) {
    return Warn(FaultText(FirstProblem(*set_, problems, unopened)) + L"\n\n" + foundation::Text(text::NothingJoined));
  }
  const std::wstring output = folder + set_->name;
  if (platform::FileExists(output) &&
      ui::MessageBox(Handle(), foundation::Text(text::ReplaceOutput, output), foundation::Text(text::Warning),
                     MB_ICONWARNING | MB_YESNO) != IDYES) {
    return;
  }
  if (const auto free = FreeSpace(folder); !free || *free < static_cast<uint64_t>(set_->header.sourceSize)) {
    return Warn(foundation::Text(text::NoRoom, platform::DriveOf(folder)));
  }

  work_.Begin(foundation::Text(text::JoinTab), foundation::Text(text::Joining));
  const Outcome outcome = JoinSet(
      *set_, output, [this](int percent) { work_.Show(percent); }, work_.Token());
  work_.End(kJoinPage);
  if (outcome) {
    Inform(foundation::Text(text::Joined, output));
  } else {
    Warn(foundation::Text(text::Failed) + L"\n\n" + FaultText(outcome) + L"\n" + foundation::Text(text::NothingJoined));
  }
  if (work_.CloseAfterWork()) Close();
}

std::wstring TfrmMain::FaultText(const Outcome& outcome) const {
  const std::wstring& path = outcome.path;
  std::wstring message;
  bool reason = true;
  switch (outcome.problem.fault) {
    case PieceFault::None: return {};
    case PieceFault::ReadSource:
      message = outcome.notOpened ? foundation::Text(text::NotOpened, path) : foundation::Text(text::SourceUnreadable);
      break;
    case PieceFault::CreatePiece:
      // The wording that the suite has always used for a later piece.
      message = outcome.problem.piece <= 1 ? foundation::Text(text::NotCreated, path) : L"Couldn't create file " + path;
      break;
    case PieceFault::WritePiece: message = foundation::Text(text::PieceUnwritten, path); break;
    case PieceFault::Missing:
      message = foundation::Text(text::PiecesMissing) + L"\n" + platform::FileNameOf(path);
      reason = false;
      break;
    case PieceFault::Unreadable:
      message = foundation::Text(outcome.notOpened ? text::NotOpened : text::PieceUnreadable, path);
      break;
    case PieceFault::NotAPiece:
      message = foundation::Text(text::ForeignPiece, path);
      reason = false;
      break;
    case PieceFault::WrongNumber:
      message = foundation::Text(text::SwappedPiece, path);
      reason = false;
      break;
    case PieceFault::OtherSet:
      message = foundation::Text(text::OtherSetPiece, path);
      reason = false;
      break;
    case PieceFault::WrongLength:
      message = foundation::Text(text::PieceLength, path);
      reason = false;
      break;
    case PieceFault::TotalLength:
      message = foundation::Text(text::SetLength);
      reason = false;
      break;
    case PieceFault::WriteOutput:
      message = foundation::Text(outcome.notOpened ? text::NotCreated : text::OutputUnwritten, path);
      break;
    case PieceFault::Cancelled:
      message = foundation::Text(text::Stopped);
      reason = false;
      break;
  }
  if (reason && !outcome.problem.status)
    message += L"\n" + foundation::Text(text::Reason, platform::ErrorText(outcome.problem.status));
  return message;
}

}  // namespace slivary
