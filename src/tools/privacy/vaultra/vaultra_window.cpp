#include "vaultra_window.h"

#include "code_page.h"
#include "foundation/texts.h"
#include "foundation/tool_services.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "texts.h"
#include "ui/message_box.h"

namespace vaultra {
namespace {

std::wstring Trimmed(const ui::Edit& edit) { return formats::Trim(edit.Text()); }

// The header of a file chosen for decrypting, or why it has none.
Result<formats::EncryptedHeader> HeaderOf(std::wstring_view path) {
  auto file = platform::File::Open(path, platform::File::kRead);
  if (!file) return file.Error();
  return formats::ReadEncryptedHeader(*file, AnsiCodePage());
}

}  // namespace

TfrmMain::TfrmMain()
    : ui::Form(nullptr, foundation::Text(text::Vaultra), Kind::kMain, false),
      heading_(*this, ui::ProgramIcon(32), {}, {}),
      tabs_(*this),
      lblSource_(*this),
      edSource_(*this, ui::Edit::kLine, 300),
      btnBrowseSource_(*this),
      lblPassword_(*this),
      edPassword_(*this, ui::Edit::kPassword, 200),
      lblConfirm_(*this),
      edConfirm_(*this, ui::Edit::kPassword, 200),
      lblHint_(*this),
      edHint_(*this, ui::Edit::kLine, 300),
      cbDeleteSource_(*this),
      cbMakeProgram_(*this),
      btnEncrypt_(*this),
      lblEncrypted_(*this),
      edEncrypted_(*this, ui::Edit::kLine, 300),
      btnBrowseEncrypted_(*this),
      lblDecryptPassword_(*this),
      edDecryptPassword_(*this, ui::Edit::kPassword, 200),
      btnPasswordHint_(*this),
      lblFolder_(*this),
      edFolder_(*this, ui::Edit::kLine, 300),
      btnBrowseFolder_(*this),
      cbOpenFolder_(*this),
      btnDecrypt_(*this),
      work_(*this, tabs_, btnClose_),
      btnHelp_(*this),
      btnClose_(*this) {
  SetCaptions();
  btnBrowseSource_.OnClick = [this] { btnBrowseSourceClick(); };
  btnBrowseEncrypted_.OnClick = [this] { btnBrowseEncryptedClick(); };
  btnBrowseFolder_.OnClick = [this] { btnBrowseFolderClick(); };
  btnPasswordHint_.OnClick = [this] { btnPasswordHintClick(); };
  btnEncrypt_.OnClick = [this] { btnEncryptClick(); };
  btnDecrypt_.OnClick = [this] { btnDecryptClick(); };
  btnHelp_.OnClick = [this] { foundation::ShowHelp(Handle(), foundation::help_page::kVaultra); };
  OnHelp([this] { foundation::ShowHelp(Handle(), foundation::help_page::kVaultra); });
  btnClose_.OnClick = [this] { Close(); };
  SetCancelButton(btnClose_);
  // Enter in a password box, or any other field, encrypts on the one page and decrypts on the other.
  SetDefaultButtons({&btnEncrypt_, &btnDecrypt_});
  OnCloseQuery = [this] { return work_.QueryClose(); };

  long browseWidth = 0;
  for (const ui::Button* browse : {&btnBrowseSource_, &btnBrowseEncrypted_, &btnBrowseFolder_, &btnPasswordHint_}) {
    browseWidth = std::max(browseWidth, browse->Preferred().cx);
  }
  for (ui::Button* browse : {&btnBrowseSource_, &btnBrowseEncrypted_, &btnBrowseFolder_, &btnPasswordHint_}) {
    browse->minimumWidth = browseWidth;
  }
  work_.MatchWidth({&btnEncrypt_, &btnDecrypt_});

  tabs_.Add({}, ui::Column({lblSource_, ui::Row({ui::Stretch(edSource_), btnBrowseSource_}), lblPassword_,
                            ui::Row({edPassword_, ui::Gap{}}), lblConfirm_, ui::Row({edConfirm_, ui::Gap{}}), lblHint_,
                            ui::Row({ui::Stretch(edHint_), ui::Space{0}}), ui::Space{2}, cbDeleteSource_,
                            cbMakeProgram_, ui::Gap{}, ui::Row({ui::Gap{}, btnEncrypt_})}));
  tabs_.Add({}, ui::Column({lblEncrypted_, ui::Row({ui::Stretch(edEncrypted_), btnBrowseEncrypted_}),
                            lblDecryptPassword_, ui::Row({edDecryptPassword_, btnPasswordHint_, ui::Gap{}}), lblFolder_,
                            ui::Row({ui::Stretch(edFolder_), btnBrowseFolder_}), ui::Space{2}, cbOpenFolder_, ui::Gap{},
                            ui::Row({ui::Gap{}, btnDecrypt_})}));
  work_.Add();
  SetCaptions();
  tabs_.Select(kEncryptPage);
  SetLayout(ui::Column({heading_.Layout(), ui::Stretch(tabs_), ui::Row({btnHelp_, ui::Gap{}, btnClose_})}, 9));
  FitToContent(520);
}

void TfrmMain::SetCaptions() {
  using foundation::Text;
  SetText(ui::PlainText(Text(text::Vaultra)));
  heading_.SetTexts(Text(text::Vaultra), Text(text::VaultraLine));
  if (tabs_.Count() == 3) {
    tabs_.SetCaption(kEncryptPage, Text(text::EncryptTab));
    tabs_.SetCaption(kDecryptPage, Text(text::DecryptTab));
  }
  lblSource_.SetText(Text(text::SourceLabel));
  lblPassword_.SetText(Text(text::PasswordLabel));
  lblConfirm_.SetText(Text(text::ConfirmLabel));
  lblHint_.SetText(Text(text::HintLabel));
  cbDeleteSource_.SetText(Text(text::DeleteSource));
  cbMakeProgram_.SetText(Text(text::MakeProgram));
  btnEncrypt_.SetText(Text(text::EncryptButton));
  lblEncrypted_.SetText(Text(text::EncryptedLabel));
  lblDecryptPassword_.SetText(Text(text::DecryptPasswordLabel));
  btnPasswordHint_.SetText(Text(text::PasswordHint));
  lblFolder_.SetText(Text(text::FolderLabel));
  cbOpenFolder_.SetText(Text(text::OpenFolderWhenDone));
  btnDecrypt_.SetText(Text(text::DecryptButton));
  work_.SetTexts(Text(text::Encrypting), Text(text::Cancel));
  for (ui::Button* browse : {&btnBrowseSource_, &btnBrowseEncrypted_, &btnBrowseFolder_}) {
    browse->SetText(Text(text::Browse));
  }
  btnHelp_.SetText(Text(text::Help));
  btnClose_.SetText(Text(text::Close));
}

void TfrmMain::ChooseSource(std::wstring_view path) {
  tabs_.Select(kEncryptPage);
  edSource_.SetText(path);
  edPassword_.Focus();
}

void TfrmMain::ChooseEncrypted(std::wstring_view path) {
  tabs_.Select(kDecryptPage);
  edEncrypted_.SetText(path);
  if (const auto header = HeaderOf(path)) {
    if (!header->sourcePath.empty()) edFolder_.SetText(platform::ParentFolder(header->sourcePath));
    edDecryptPassword_.Focus();
  }
}

void TfrmMain::btnBrowseSourceClick() {
  const auto file = platform::ChooseFile(Handle(), ui::PlainText(foundation::Text(text::AllFiles)) + L" (*.*)|*.*",
                                         Trimmed(edSource_));
  if (file) ChooseSource(*file);
}

void TfrmMain::btnBrowseEncryptedClick() {
  const auto file = platform::ChooseFile(
      Handle(), ui::PlainText(foundation::Text(text::EncryptedFilter)) + L"(*.tfe)|*.tfe", Trimmed(edEncrypted_));
  if (file) ChooseEncrypted(*file);
}

void TfrmMain::btnBrowseFolderClick() {
  const std::wstring folder = foundation::BrowseForFolder(
      Handle(), ui::PlainText(foundation::Text(text::ChooseFolderEntry)), Trimmed(edFolder_), true);
  if (!folder.empty()) edFolder_.SetText(platform::IncludeTrailingSlash(folder));
}

void TfrmMain::btnPasswordHintClick() {
  const auto header = HeaderOf(Trimmed(edEncrypted_));
  if (!header) return Warn(foundation::Text(text::NotEncrypted));
  Inform(header->hint.empty() ? foundation::Text(text::NoHint) : header->hint);
}

void TfrmMain::Warn(std::wstring_view message, ui::Control* focus) {
  ui::MessageBox(Handle(), message, foundation::Text(text::Warning), MB_ICONWARNING | MB_OK);
  if (focus) focus->Focus();
}

void TfrmMain::Inform(std::wstring_view message) {
  ui::MessageBox(Handle(), message, foundation::Text(text::Information), MB_ICONINFORMATION | MB_OK);
}

void TfrmMain::btnEncryptClick() {
  using foundation::Text;
  const std::wstring source = Trimmed(edSource_);
  if (source.size() <= 3) return Warn(Text(text::NoSource), &edSource_);
  if (!platform::FileExists(source)) return Warn(Text(text::SourceMissing), &edSource_);
  const std::wstring password = edPassword_.Text();
  if (password.size() < 6) return Warn(Text(text::ShortPassword), &edPassword_);
  if (password != edConfirm_.Text()) return Warn(Text(text::PasswordsDiffer), &edConfirm_);
  const EncryptJob job{source, password, edHint_.Text(), cbDeleteSource_.Checked(), cbMakeProgram_.Checked()};
  // The decrypting program is looked for before anything is written: without it there is no program to make.
  if (job.makeProgram && !platform::FileExists(DecrypterProgramPath())) {
    return Warn(Text(text::DecrypterMissing, DecrypterProgramPath()));
  }
  std::wstring existing;
  for (const std::wstring& output : {source + L".tfe", job.makeProgram ? source + L".exe" : std::wstring()}) {
    if (!output.empty() && platform::FileExists(output)) existing += L"\n" + output;
  }
  if (!existing.empty() && ui::MessageBox(Handle(), Text(text::ReplaceOutputs) + L"\n" + existing, Text(text::Warning),
                                          MB_ICONWARNING | MB_YESNO) != IDYES) {
    return;
  }

  work_.Begin(foundation::Text(text::EncryptTab), foundation::Text(text::Encrypting));
  const Outcome outcome = EncryptSource(
      job, [this](int percent) { work_.Show(percent); }, work_.Token());
  work_.End(kEncryptPage);
  if (outcome.step == Outcome::kDone) {
    edPassword_.SetText({});
    edConfirm_.SetText({});
    Inform(Text(text::Encrypted, platform::FileNameOf(outcome.result)));
  } else if (outcome.step == Outcome::kDeleteSource) {
    // The suite's own wording; the encrypted file itself is whole and checked.
    Inform(L"Couldn't delete " + outcome.path);
    Inform(Text(text::Encrypted, platform::FileNameOf(outcome.result)));
  } else {
    Warn(Text(text::Failed) + L"\n\n" + FailureText(outcome));
  }
  if (work_.CloseAfterWork()) Close();
}

void TfrmMain::btnDecryptClick() {
  using foundation::Text;
  const std::wstring file = Trimmed(edEncrypted_);
  if (file.size() <= 3) return Warn(Text(text::NoEncrypted), &edEncrypted_);
  if (!platform::FileExists(file)) return Warn(Text(text::EncryptedMissing), &edEncrypted_);
  if (Trimmed(edFolder_).empty()) return Warn(Text(text::NoFolder), &edFolder_);
  const auto header = HeaderOf(file);
  if (!header) {
    if (header.Error() == error::EndOfFile) return Warn(Text(text::TooShort, file), &edEncrypted_);
    if (header.Error() == error::BadFormat) return Warn(Text(text::NotEncrypted), &edEncrypted_);
    return Warn(Text(text::NotOpened, file) + L"\n" + Text(text::Reason, platform::ErrorText(header.Error())));
  }
  const std::wstring password = edDecryptPassword_.Text();
  if (!formats::MatchPassword(*header, password, AnsiCodePage())) {
    return Warn(Text(text::WrongPassword), &edDecryptPassword_);
  }
  const std::wstring folder = platform::IncludeTrailingSlash(Trimmed(edFolder_));
  if (const Status made = platform::CreateFolders(folder); !made) {
    return Warn(Text(text::FolderNotCreated, folder), &edFolder_);
  }
  const std::wstring output = folder + formats::DecryptedFileName(platform::FileNameOf(file));
  if (platform::FileExists(output) && ui::MessageBox(Handle(), Text(text::ReplaceOutput, output), Text(text::Warning),
                                                     MB_ICONWARNING | MB_YESNO) != IDYES) {
    return;
  }

  work_.Begin(foundation::Text(text::DecryptTab), foundation::Text(text::Decrypting));
  const Outcome outcome = DecryptInto(
      file, output, password, [this](int percent) { work_.Show(percent); }, work_.Token());
  work_.End(kDecryptPage);
  if (outcome.step == Outcome::kDone) {
    edDecryptPassword_.SetText({});
    if (cbOpenFolder_.Checked()) {
      Ignore(platform::ShellRun({.file = folder, .verb = L"open", .owner = Handle()}));
    }
    Inform(Text(text::Decrypted, output));
  } else {
    Warn(Text(text::Failed) + L"\n\n" + FailureText(outcome));
  }
  if (work_.CloseAfterWork()) Close();
}

std::wstring TfrmMain::FailureText(const Outcome& outcome) const {
  using foundation::Text;
  std::wstring message;
  switch (outcome.step) {
    case Outcome::kDone: return {};
    case Outcome::kOpenSource: message = Text(text::NotOpened, outcome.path); break;
    case Outcome::kCreateOutput: message = Text(text::NotCreated, outcome.path); break;
    case Outcome::kWrite:
      if (outcome.status == error::Cancelled) return Text(text::Stopped) + L"\n" + Text(text::SourceKept);
      message = Text(text::WriteFailed, outcome.path);
      break;
    case Outcome::kMakeProgram: message = Text(text::ProgramFailed, outcome.path); break;
    case Outcome::kVerify:
      if (outcome.status == error::Cancelled) return Text(text::Stopped) + L"\n" + Text(text::SourceKept);
      message = Text(text::NotVerified, outcome.path);
      break;
    case Outcome::kDeleteSource: message = L"Couldn't delete " + outcome.path; break;
  }
  message += L"\n" + Text(text::Reason, platform::ErrorText(outcome.status));
  if (!outcome.result.empty() && platform::FileExists(outcome.result)) {
    message += L"\n" + Text(text::PartLeft, outcome.result);
  }
  return message;
}

}  // namespace vaultra
