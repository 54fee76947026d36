#include <random>

#include "foundation/globals.h"
#include "foundation/texts.h"
#include "platform/files.h"
#include "support/support.h"
#include "ui/message_box.h"
#include "vaultra/texts.h"
#include "vaultra/vaultra_window.h"

namespace vaultra {
namespace {

using foundation::Text;
using testing::HasSubstr;

std::string RandomBytes(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

std::string Read(const std::wstring& path) {
  const formats::Bytes bytes = test::ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// The edit field that follows its label, as the user finds it.
HWND FieldAfter(HWND window, foundation::TextId label) {
  const HWND found = test::FindChild(window, Text(label));
  return found ? ::GetWindow(found, GW_HWNDNEXT) : nullptr;
}

void Type(HWND window, foundation::TextId label, std::wstring_view text) {
  ::SetWindowTextW(FieldAfter(window, label), std::wstring(text).c_str());
}

// The first visible dialog of the process for which `accept` holds.
HWND WaitForDialog(DWORD process, const std::function<bool(HWND)>& accept) {
  struct Search {
    DWORD process;
    const std::function<bool(HWND)>* accept;
    HWND found = nullptr;
  } search{process, &accept};
  test::PumpUntil([&] {
    ::EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
          auto& search = *reinterpret_cast<Search*>(data);
          DWORD owner = 0;
          ::GetWindowThreadProcessId(window, &owner);
          wchar_t name[64] = {};
          ::GetClassNameW(window, name, 64);
          if (owner != search.process || std::wstring_view(name) != L"#32770" || !::IsWindowVisible(window) ||
              !(*search.accept)(window)) {
            return TRUE;
          }
          search.found = window;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found != nullptr;
  });
  return search.found;
}

std::wstring StaticTexts(HWND box) {
  std::wstring text;
  for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    wchar_t name[64] = {}, caption[4096] = {};
    ::GetClassNameW(child, name, 64);
    ::SendMessageW(child, WM_GETTEXT, std::size(caption), reinterpret_cast<LPARAM>(caption));
    if (std::wstring_view(name) == L"Static") text += caption;
  }
  return text;
}

// Starts a self-decrypting program, types the password into its dialog, and gives its exit code with what its
// message boxes said, each answered with OK; the program ends after a success.
std::pair<DWORD, std::wstring> RunDecrypter(const std::wstring& program, std::wstring_view password) {
  STARTUPINFOW startup{sizeof startup};
  PROCESS_INFORMATION started{};
  std::wstring line = L"\"" + program + L"\"";
  if (!::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started)) {
    return {~0u, L"not started"};
  }
  const auto isPasswordDialog = [](HWND window) { return ::GetDlgItem(window, 103) != nullptr; };
  const auto isMessageBox = [](HWND window) { return ::GetDlgItem(window, 103) == nullptr; };
  std::wstring said;
  if (const HWND dialog = WaitForDialog(started.dwProcessId, isPasswordDialog)) {
    ::SendMessageW(::GetDlgItem(dialog, 103), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(std::wstring(password).c_str()));
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    if (const HWND box = WaitForDialog(started.dwProcessId, isMessageBox)) {
      said = StaticTexts(box);
      ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
    test::Pump(std::chrono::milliseconds(300));
    if (::WaitForSingleObject(started.hProcess, 0) != WAIT_OBJECT_0) ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  }
  ::WaitForSingleObject(started.hProcess, 20'000);
  DWORD code = ~0u;
  ::GetExitCodeProcess(started.hProcess, &code);
  ::CloseHandle(started.hThread);
  ::CloseHandle(started.hProcess);
  return {code, said};
}

class VaultraWindow : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(foundation::InitGlobals());
    window.emplace();
    window->ShowModeless();
    test::Pump();
  }
  HWND Handle() const { return window->Handle(); }
  void Check(foundation::TextId box, bool checked) {
    const HWND button = test::FindChild(Handle(), Text(box));
    if ((::SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED) != checked) test::Click(button);
  }

  std::vector<test::MessageBoxes::Shown> Encrypt(const std::wstring& source, std::wstring_view password,
                                                 std::wstring_view confirm, bool deleteSource, bool program,
                                                 std::vector<int> answers = {IDOK}) {
    window->ChooseSource(source);
    Type(Handle(), text::PasswordLabel, password);
    Type(Handle(), text::ConfirmLabel, confirm);
    Type(Handle(), text::HintLabel, L"the cat's name twice");
    Check(text::DeleteSource, deleteSource);
    Check(text::MakeProgram, program);
    test::MessageBoxes boxes(std::move(answers));
    test::Click(test::FindChild(Handle(), Text(text::EncryptButton)));
    return boxes.shown();
  }

  std::vector<test::MessageBoxes::Shown> Decrypt(const std::wstring& file, const std::wstring& folder,
                                                 std::wstring_view password) {
    window->ChooseEncrypted(file);
    Type(Handle(), text::FolderLabel, folder);
    Type(Handle(), text::DecryptPasswordLabel, password);
    test::MessageBoxes boxes({IDOK});
    test::Click(test::FindChild(Handle(), Text(text::DecryptButton)));
    return boxes.shown();
  }

  test::ScratchRegistry registry;
  test::ScratchFolder scratch;
  std::optional<TfrmMain> window;
};

TEST_F(VaultraWindow, EncryptsAndDecryptsBackTheSameBytes) {
  // Not a whole number of blocks, and more than one chunk.
  const std::string content = RandomBytes(3 * 16'384 + 5, 1);
  scratch.Write(L"Tax return 2024.pdf", content);
  const std::wstring source = scratch / L"Tax return 2024.pdf";
  const auto encrypted = Encrypt(source, L"felixfelix", L"felixfelix", false, false);
  ASSERT_EQ(encrypted.size(), 1u);
  EXPECT_EQ(encrypted[0].text, ui::PlainText(Text(text::Encrypted, L"Tax return 2024.pdf.tfe")));
  EXPECT_EQ(Read(source + L".tfe").size(), content.size() + formats::kCiphertextStart);
  EXPECT_EQ(Read(source), content) << "the source stays unless asked";
  EXPECT_THAT(test::ClippedTexts(Handle()), testing::IsEmpty());
  test::Screenshot(Handle(), L"vaultra_encrypt");

  // The extract folder comes from the stored path.
  window->ChooseEncrypted(source + L".tfe");
  EXPECT_EQ(::SendMessageW(FieldAfter(Handle(), text::FolderLabel), WM_GETTEXTLENGTH, 0, 0),
            static_cast<LRESULT>(scratch.Path().size()));
  const auto decrypted = Decrypt(source + L".tfe", scratch / L"out\\", L"felixfelix");
  ASSERT_EQ(decrypted.size(), 1u);
  EXPECT_EQ(decrypted[0].text, ui::PlainText(Text(text::Decrypted, scratch / L"out\\Tax return 2024.pdf")));
  EXPECT_EQ(Read(scratch / L"out\\Tax return 2024.pdf"), content);
  EXPECT_THAT(test::ClippedTexts(Handle()), testing::IsEmpty());
  test::Screenshot(Handle(), L"vaultra_decrypt");
}

TEST_F(VaultraWindow, EnterInAPasswordBoxEncryptsOrDecrypts) {
  const std::string content = RandomBytes(20'000, 9);
  scratch.Write(L"diary.txt", content);
  const std::wstring source = scratch / L"diary.txt";
  window->ChooseSource(source);
  Type(Handle(), text::PasswordLabel, L"felixfelix");
  Type(Handle(), text::ConfirmLabel, L"felixfelix");
  ::SetFocus(FieldAfter(Handle(), text::ConfirmLabel));
  {
    test::MessageBoxes boxes({IDOK});
    test::Key(VK_RETURN);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, ui::PlainText(Text(text::Encrypted, L"diary.txt.tfe")));
  }
  ASSERT_TRUE(platform::FileExists(source + L".tfe"));

  window->ChooseEncrypted(source + L".tfe");
  Type(Handle(), text::FolderLabel, scratch / L"out\\");
  Type(Handle(), text::DecryptPasswordLabel, L"felixfelix");
  ::SetFocus(FieldAfter(Handle(), text::DecryptPasswordLabel));
  test::MessageBoxes boxes({IDOK});
  test::Key(VK_RETURN);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, ui::PlainText(Text(text::Decrypted, scratch / L"out\\diary.txt")));
  EXPECT_TRUE(Read(scratch / L"out\\diary.txt") == content);
}

TEST_F(VaultraWindow, EnterOnACheckBoxEncrypts) {
  scratch.Write(L"diary.txt", "dear diary");
  const std::wstring source = scratch / L"diary.txt";
  window->ChooseSource(source);
  Type(Handle(), text::PasswordLabel, L"felixfelix");
  Type(Handle(), text::ConfirmLabel, L"felixfelix");
  // A check box is a field like the others; only a push button keeps Enter for itself.
  ::SetFocus(test::FindChild(Handle(), Text(text::MakeProgram)));
  {
    test::MessageBoxes boxes({IDOK});
    test::Key(VK_RETURN);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, ui::PlainText(Text(text::Encrypted, L"diary.txt.tfe")));
  }
  EXPECT_TRUE(platform::FileExists(source + L".tfe"));
}

TEST_F(VaultraWindow, RefusesShortOrDifferingPasswordsAndAWrongOneBeforeWriting) {
  scratch.Write(L"notes.txt", "secret notes");
  const std::wstring source = scratch / L"notes.txt";
  const struct {
    std::wstring password, confirm;
    foundation::TextId refusal;
  } refused[] = {{L"abcde", L"abcde", text::ShortPassword}, {L"abcdef", L"abcdeg", text::PasswordsDiffer}};
  for (const auto& each : refused) {
    const auto shown = Encrypt(source, each.password, each.confirm, false, false);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, ui::PlainText(Text(each.refusal)));
    EXPECT_FALSE(platform::FileExists(source + L".tfe"));
  }
  ASSERT_EQ(Encrypt(source, L"abcdef", L"abcdef", false, false).size(), 1u);
  const auto wrong = Decrypt(source + L".tfe", scratch / L"out\\", L"abcdeg");
  ASSERT_EQ(wrong.size(), 1u);
  EXPECT_EQ(wrong[0].text, ui::PlainText(Text(text::WrongPassword)));
  EXPECT_FALSE(platform::FolderExists(scratch / L"out"));

  // A file shorter than its header is refused.
  scratch.Write(L"short.tfe", Read(source + L".tfe").substr(0, 1000));
  const auto shortFile = Decrypt(scratch / L"short.tfe", scratch / L"out\\", L"abcdef");
  ASSERT_EQ(shortFile.size(), 1u);
  EXPECT_EQ(shortFile[0].text, ui::PlainText(Text(text::TooShort, scratch / L"short.tfe")));
}

TEST_F(VaultraWindow, SelfDecryptingProgramReplacesTheSourceAndDecryptsItself) {
  const std::string content = RandomBytes(100'001, 2);
  scratch.Write(L"Photos.zip", content);
  const std::wstring source = scratch / L"Photos.zip";
  const auto shown = Encrypt(source, L"Grüße, Jürgen", L"Grüße, Jürgen", true, true);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, ui::PlainText(Text(text::Encrypted, L"Photos.zip.exe")));
  EXPECT_FALSE(platform::FileExists(source)) << "deleted once the program was checked";
  EXPECT_FALSE(platform::FileExists(source + L".tfe"));
  const std::wstring program = source + L".exe";
  EXPECT_EQ(Read(program).substr(0, Read(DecrypterProgramPath()).size()), Read(DecrypterProgramPath()));

  const auto [code, said] = RunDecrypter(program, L"Grüße, Jürgen");
  EXPECT_EQ(code, 0u) << testing::PrintToString(said);
  EXPECT_THAT(said, HasSubstr(L"decrypted into"));
  EXPECT_EQ(Read(source), content);

  // A wrong password writes nothing.
  ASSERT_TRUE(platform::DeleteFileOrLink(source));
  const auto [refused, told] = RunDecrypter(program, L"Grüsse, Jürgen");
  EXPECT_THAT(told, HasSubstr(L"not the password"));
  EXPECT_FALSE(platform::FileExists(source));
}

TEST_F(VaultraWindow, MissingDecrypterIsAnErrorBeforeAnythingIsWritten) {
  const std::wstring stub = DecrypterProgramPath(), away = stub + L".away";
  ASSERT_TRUE(platform::MovePath(stub, away, false));
  scratch.Write(L"keep.doc", "keep me");
  const auto shown = Encrypt(scratch / L"keep.doc", L"password", L"password", true, true);
  ASSERT_TRUE(platform::MovePath(away, stub, false));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, ui::PlainText(Text(text::DecrypterMissing, stub)));
  EXPECT_FALSE(platform::FileExists(scratch / L"keep.doc.tfe"));
  EXPECT_EQ(Read(scratch / L"keep.doc"), "keep me");
}

}  // namespace
}  // namespace vaultra
