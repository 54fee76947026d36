// The front of a self-decrypting program: the encrypted file lies after it, and its length in the last 8 bytes. It
// asks for the password and decrypts the file beside itself, under its own name less ".exe".
#include <stop_token>
#include <string>

#include "code_page.h"
#include "formats/encrypted_file.h"
#include "formats/strings.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "resources.h"

// <windows.h> gives a call of its own this name.
#undef DecryptFile

namespace {

int Say(HWND owner, std::wstring_view text, UINT flags) {
  return ::MessageBoxW(owner, std::wstring(text).c_str(), L"Tolvane", flags | MB_SETFOREGROUND);
}

std::wstring ItemText(HWND dialog, int item) {
  const HWND control = ::GetDlgItem(dialog, item);
  std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(static_cast<size_t>(::GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  return text;
}

class Decrypter {
 public:
  Decrypter(platform::File& self, formats::EmbeddedFile embedded, formats::EncryptedHeader header)
      : self_(self), embedded_(embedded), header_(std::move(header)) {}

  INT_PTR Run() {
    return ::DialogBoxParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kPasswordDialog), nullptr, Proc,
                             reinterpret_cast<LPARAM>(this));
  }

 private:
  static INT_PTR CALLBACK Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    auto* self = reinterpret_cast<Decrypter*>(::GetWindowLongPtrW(dialog, DWLP_USER));
    if (!self) return FALSE;
    switch (message) {
      case WM_INITDIALOG:
        self->dialog_ = dialog;
        self->Start();
        return TRUE;
      case WM_COMMAND:
        if (LOWORD(wParam) == IDOK && !self->busy_) self->Decrypt();
        if (LOWORD(wParam) == IDCANCEL) {
          if (self->busy_) {
            self->stop_.request_stop();
          } else {
            ::EndDialog(dialog, 1);
          }
        }
        return TRUE;
      case WM_CLOSE:
        if (self->busy_) {
          self->stop_.request_stop();
        } else {
          ::EndDialog(dialog, 1);
        }
        return TRUE;
    }
    return FALSE;
  }

  void Start() {
    const std::wstring program = platform::ProgramFile();
    output_ = formats::DecryptedFileName(platform::FileNameOf(program));
    ::SendMessageW(dialog_, WM_SETICON, ICON_BIG,
                   reinterpret_cast<LPARAM>(::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1))));
    ::SetDlgItemTextW(
        dialog_, kAboutText,
        (L"This program holds the encrypted file " + output_ + L". Type its password to decrypt it.").c_str());
    ::SetDlgItemTextW(dialog_, kHintText, header_.hint.empty() ? L"" : (L"Password hint: " + header_.hint).c_str());
    ::SetDlgItemTextW(dialog_, kFolderEdit, platform::ParentFolder(program).c_str());
    ::SendDlgItemMessageW(dialog_, kPasswordEdit, EM_LIMITTEXT, 255, 0);
    ::SetFocus(::GetDlgItem(dialog_, kPasswordEdit));
  }

  void Decrypt() {
    const std::wstring password = ItemText(dialog_, kPasswordEdit);
    if (!formats::MatchPassword(header_, password, vaultra::AnsiCodePage())) {
      Say(dialog_, L"This is not the password of the file.", MB_ICONWARNING);
      return;
    }
    const std::wstring folder = platform::IncludeTrailingSlash(formats::Trim(ItemText(dialog_, kFolderEdit)));
    if (folder.size() < 2)
      return Say(dialog_, L"Please choose the folder for the decrypted file.", MB_ICONWARNING), void();
    if (const Status made = platform::CreateFolders(folder); !made) {
      Say(dialog_, L"The folder " + folder + L" could not be created: " + platform::ErrorText(made), MB_ICONERROR);
      return;
    }
    const std::wstring output = folder + output_;
    if (platform::FileExists(output) &&
        Say(dialog_, L"The file " + output + L" already exists. Do you want to replace it?",
            MB_ICONWARNING | MB_YESNO) != IDYES) {
      return;
    }
    busy_ = true;
    ::EnableWindow(::GetDlgItem(dialog_, IDOK), FALSE);
    Status done;
    if (auto target = platform::AtomicFile::Create(output); !target) {
      done = target.Error();
    } else {
      formats::SourceSlice encrypted(self_, embedded_.offset, embedded_.size);
      done = formats::DecryptFile(
          encrypted, *target, password, vaultra::AnsiCodePage(), [this](int percent) { Show(percent); },
          stop_.get_token());
      if (done) done = target->Commit();
    }
    busy_ = false;
    if (done) {
      Say(dialog_, L"The file has been decrypted into " + output + L".", MB_ICONINFORMATION);
      ::EndDialog(dialog_, 0);
      return;
    }
    Say(dialog_,
        done == error::Cancelled ? std::wstring(L"The decrypting was stopped. Nothing has been written.")
                                 : L"The file " + output + L" could not be written: " + platform::ErrorText(done),
        MB_ICONERROR);
    stop_ = std::stop_source();
    ::SendDlgItemMessageW(dialog_, kProgressBar, PBM_SETPOS, 0, 0);
    ::EnableWindow(::GetDlgItem(dialog_, IDOK), TRUE);
  }

  // Serves the dialog's messages between two chunks, so that Cancel is heard.
  void Show(int percent) {
    ::SendDlgItemMessageW(dialog_, kProgressBar, PBM_SETPOS, percent, 0);
    if (!platform::ServeMessages(dialog_)) stop_.request_stop();
  }

  platform::File& self_;
  formats::EmbeddedFile embedded_;
  formats::EncryptedHeader header_;
  HWND dialog_ = nullptr;
  std::wstring output_;
  std::stop_source stop_;
  bool busy_ = false;
};

int Run() {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_PROGRESS_CLASS};
  ::InitCommonControlsEx(&controls);
  auto self = platform::File::Open(platform::ProgramFile(), platform::File::kRead);
  if (!self) {
    Say(nullptr, L"This program could not read itself: " + platform::ErrorText(self.Error()), MB_ICONERROR);
    return 2;
  }
  const auto embedded = formats::FindEmbeddedEncrypted(*self);
  formats::SourceSlice slice(*self, embedded ? embedded->offset : 0, embedded ? embedded->size : 0);
  const auto header = embedded ? formats::ReadEncryptedHeader(slice, vaultra::AnsiCodePage())
                               : Result<formats::EncryptedHeader>(embedded.Error());
  if (!header) {
    Say(nullptr, L"This program holds no encrypted file, or the file in it is damaged.", MB_ICONERROR);
    return 2;
  }
  Decrypter decrypter(*self, *embedded, *header);
  return static_cast<int>(decrypter.Run());
}

}  // namespace

int wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) { return Run(); }
