#include <random>

#include "foundation/globals.h"
#include "foundation/texts.h"
#include "platform/files.h"
#include "platform/handle.h"
#include "slivary/slivary_window.h"
#include "slivary/texts.h"
#include "support/support.h"
#include "ui/message_box.h"

namespace slivary {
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

void Type(HWND field, std::wstring_view text) { ::SetWindowTextW(field, std::wstring(text).c_str()); }

// The files of a folder, by name.
std::vector<std::wstring> FilesIn(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  const HANDLE search = ::FindFirstFileW((folder + L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
  std::ranges::sort(names);
  return names;
}

// A box of another process: its text and its buttons by caption.
struct ForeignBox {
  HWND window = nullptr;
  std::wstring text;
};

std::wstring TextOfForeign(HWND window) {
  wchar_t text[4096] = {};
  ::SendMessageW(window, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text));
  return text;
}

// Waits for a message box of the process: a dialog with an OK or Yes button and no progress bar.
ForeignBox WaitForBox(DWORD process) {
  ForeignBox box;
  test::PumpUntil([&] {
    struct Search {
      DWORD process;
      ForeignBox* box;
    } search{process, &box};
    ::EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
          auto& [process, box] = *reinterpret_cast<Search*>(data);
          DWORD owner = 0;
          ::GetWindowThreadProcessId(window, &owner);
          wchar_t name[64] = {};
          ::GetClassNameW(window, name, 64);
          if (owner != process || std::wstring_view(name) != L"#32770" || !::IsWindowVisible(window)) return TRUE;
          if (::FindWindowExW(window, nullptr, PROGRESS_CLASSW, nullptr)) return TRUE;
          if (!::GetDlgItem(window, IDOK) && !::GetDlgItem(window, IDYES)) return TRUE;
          box->window = window;
          for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            ::GetClassNameW(child, name, 64);
            if (std::wstring_view(name) == L"Static") box->text += TextOfForeign(child);
          }
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return box.window != nullptr;
  });
  return box;
}

// Starts a program, answers its one message box with OK, and gives its exit code with what the box said.
std::pair<DWORD, std::wstring> RunAndAnswer(const std::wstring& program) {
  STARTUPINFOW startup{sizeof startup};
  PROCESS_INFORMATION started{};
  std::wstring line = L"\"" + program + L"\"";
  if (!::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started)) {
    return {~0u, L"not started"};
  }
  const ForeignBox box = WaitForBox(started.dwProcessId);
  if (box.window) ::PostMessageW(box.window, WM_COMMAND, IDOK, 0);
  ::WaitForSingleObject(started.hProcess, 20'000);
  DWORD code = ~0u;
  ::GetExitCodeProcess(started.hProcess, &code);
  ::CloseHandle(started.hThread);
  ::CloseHandle(started.hProcess);
  return {code, box.text};
}

class SlivaryWindow : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(foundation::InitGlobals());
    // Made once the texts are loaded, as the program does.
    window.emplace();
    window->ShowModeless();
    test::Pump();
  }

  // Splits the file into the folder with the window, as a user would, and answers the one box with OK.
  std::vector<test::MessageBoxes::Shown> SplitWithWindow(const std::wstring& source, const std::wstring& folder,
                                                         bool selfJoining, bool cancel = false) {
    window->ChooseSource(source);
    Type(FieldAfter(window->Handle(), text::PieceFolderLabel), folder);
    const HWND selfJoin = test::FindChild(window->Handle(), Text(text::SelfJoining));
    if ((::SendMessageW(selfJoin, BM_GETCHECK, 0, 0) == BST_CHECKED) != selfJoining) test::Click(selfJoin);
    test::MessageBoxes boxes({IDOK});
    const HWND split = test::FindChild(window->Handle(), Text(text::SplitButton));
    EXPECT_NE(split, nullptr);
    ::PostMessageW(split, BM_CLICK, 0, 0);
    if (cancel) {
      const HWND button = test::FindChild(window->Handle(), Text(text::Cancel));
      // Served by the split's first pause for messages, as a click of the user's would be.
      ::PostMessageW(window->Handle(), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(button), BN_CLICKED),
                     reinterpret_cast<LPARAM>(button));
    }
    test::PumpUntil([&] { return !boxes.shown().empty(); }, std::chrono::seconds(60));
    return boxes.shown();
  }

  std::vector<test::MessageBoxes::Shown> JoinWithWindow(const std::wstring& piece, const std::wstring& folder) {
    Type(FieldAfter(window->Handle(), text::JoinFolderLabel), folder);
    window->ChoosePiece(piece);
    test::MessageBoxes boxes({IDOK});
    test::Click(test::FindChild(window->Handle(), Text(text::JoinButton)));
    return boxes.shown();
  }

  test::ScratchRegistry registry;
  test::ScratchFolder scratch;
  std::optional<TfrmMain> window;
};

// Three floppy pieces: two full ones and the rest.
constexpr size_t kSourceSize = 2 * (formats::kFloppyPiece - formats::kPieceHeaderSize) + 12'345;

TEST_F(SlivaryWindow, SplitsAndJoinsBackTheSameBytes) {
  const std::string content = RandomBytes(kSourceSize, 1);
  scratch.Write(L"source\\Holiday film.mpg", content);
  const std::wstring pieces = scratch / L"pieces\\";
  const auto split = SplitWithWindow(scratch / L"source\\Holiday film.mpg", pieces, false);
  ASSERT_EQ(split.size(), 1u);
  EXPECT_EQ(split[0].text, ui::PlainText(Text(text::Split, scratch / L"pieces")));
  EXPECT_EQ(split[0].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
  EXPECT_THAT(FilesIn(pieces), testing::ElementsAre(L"Holiday film.mpg.00001.tfs", L"Holiday film.mpg.00002.tfs",
                                                    L"Holiday film.mpg.00003.tfs"));
  EXPECT_EQ(Read(pieces + L"Holiday film.mpg.00001.tfs").size(), formats::kFloppyPiece);
  EXPECT_THAT(test::ClippedTexts(window->Handle()), testing::IsEmpty());
  test::Screenshot(window->Handle(), L"slivary_split");

  // Any piece names the set.
  const auto joined = JoinWithWindow(pieces + L"Holiday film.mpg.00002.tfs", scratch / L"joined\\");
  ASSERT_EQ(joined.size(), 1u);
  EXPECT_EQ(joined[0].text, ui::PlainText(Text(text::Joined, scratch / L"joined\\Holiday film.mpg")));
  EXPECT_EQ(Read(scratch / L"joined\\Holiday film.mpg"), content);
  EXPECT_THAT(test::ClippedTexts(window->Handle()), testing::IsEmpty());
  test::Screenshot(window->Handle(), L"slivary_join");
}

TEST_F(SlivaryWindow, NamesASwappedPieceAndWritesNothing) {
  scratch.Write(L"report.pdf", RandomBytes(kSourceSize, 2));
  const std::wstring pieces = scratch / L"pieces\\";
  ASSERT_EQ(SplitWithWindow(scratch / L"report.pdf", pieces, false).size(), 1u);
  ASSERT_TRUE(platform::MovePath(pieces + L"report.pdf.00001.tfs", pieces + L"swap", false));
  ASSERT_TRUE(platform::MovePath(pieces + L"report.pdf.00002.tfs", pieces + L"report.pdf.00001.tfs", false));
  ASSERT_TRUE(platform::MovePath(pieces + L"swap", pieces + L"report.pdf.00002.tfs", false));

  const auto shown = JoinWithWindow(pieces + L"report.pdf.00003.tfs", scratch / L"joined\\");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_THAT(shown[0].text, HasSubstr(ui::PlainText(Text(text::SwappedPiece, pieces + L"report.pdf.00001.tfs"))));
  EXPECT_THAT(shown[0].text, HasSubstr(ui::PlainText(Text(text::NothingJoined))));
  EXPECT_THAT(FilesIn(scratch / L"joined\\"), testing::IsEmpty());

  // A missing piece is listed by name.
  ASSERT_TRUE(platform::DeleteFileOrLink(pieces + L"report.pdf.00002.tfs"));
  const auto missing = JoinWithWindow(pieces + L"report.pdf.00003.tfs", scratch / L"joined\\");
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0].text, ui::PlainText(Text(text::PiecesMissing)) + L"\n\nreport.pdf.00002.tfs");
  EXPECT_THAT(FilesIn(scratch / L"joined\\"), testing::IsEmpty());
}

TEST_F(SlivaryWindow, EnterInThePieceFieldJoinsTheSetThatWasTypedThere) {
  const std::string film = RandomBytes(kSourceSize, 6), notes = RandomBytes(kSourceSize + 77, 7);
  scratch.Write(L"film.mpg", film);
  scratch.Write(L"notes.txt", notes);
  ASSERT_EQ(SplitWithWindow(scratch / L"film.mpg", scratch / L"film\\", false).size(), 1u);
  ASSERT_EQ(SplitWithWindow(scratch / L"notes.txt", scratch / L"notes\\", false).size(), 1u);

  // One set is chosen with Browse, then another piece's path is pasted over it.
  window->ChoosePiece(scratch / L"film\\film.mpg.00001.tfs");
  Type(FieldAfter(window->Handle(), text::JoinFolderLabel), scratch / L"joined\\");
  const HWND piece = FieldAfter(window->Handle(), text::PieceLabel);
  Type(piece, scratch / L"notes\\notes.txt.00002.tfs");

  ::SetFocus(piece);
  test::MessageBoxes boxes({IDOK});
  test::Key(VK_RETURN);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, ui::PlainText(Text(text::Joined, scratch / L"joined\\notes.txt")));
  EXPECT_EQ(Read(scratch / L"joined\\notes.txt"), notes);
  EXPECT_THAT(FilesIn(scratch / L"joined\\"), testing::ElementsAre(L"notes.txt"));

  // Enter on the split page splits.
  window->ChooseSource(scratch / L"film.mpg");
  Type(FieldAfter(window->Handle(), text::PieceFolderLabel), scratch / L"again\\");
  ::SetFocus(FieldAfter(window->Handle(), text::PieceFolderLabel));
  test::MessageBoxes split({IDOK});
  test::Key(VK_RETURN);
  test::PumpUntil([&] { return !split.shown().empty(); });
  ASSERT_EQ(split.shown().size(), 1u);
  EXPECT_EQ(split.shown()[0].text, ui::PlainText(Text(text::Split, scratch / L"again")));
}

TEST_F(SlivaryWindow, NamesTheFileThatItCannotOpenAndHoldsTheSourceAgainstWriters) {
  const std::string content = RandomBytes(kSourceSize, 8);
  scratch.Write(L"busy.bin", content);
  const std::wstring source = scratch / L"busy.bin";
  {
    // Someone is writing the file: splitting it now could mix two versions of it.
    auto writer = platform::File::Open(source, platform::File::kReadWrite);
    ASSERT_TRUE(writer);
    const auto shown = SplitWithWindow(source, scratch / L"pieces\\", false);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_THAT(shown[0].text, HasSubstr(ui::PlainText(Text(text::NotOpened, source))));
    EXPECT_THAT(FilesIn(scratch / L"pieces\\"), testing::IsEmpty());
  }

  // While the split reads it, nobody may write it.
  int refused = 0, tries = 0;
  const SplitRequest request{.source = source, .folder = scratch / L"pieces\\"};
  ASSERT_TRUE(platform::CreateFolders(request.folder));
  const Outcome split = SplitFile(request,
                                  [&](int) {
                                    ++tries;
                                    if (!platform::File::Open(source, platform::File::kReadWrite)) ++refused;
                                  },
                                  {});
  ASSERT_TRUE(split);
  EXPECT_GT(tries, 0);
  EXPECT_EQ(refused, tries);
  EXPECT_TRUE(platform::File::Open(source, platform::File::kReadWrite)) << "and once it is done, they may again";

  // A piece that is there but will not open is named as such.
  const std::wstring second = request.folder + L"busy.bin.00002.tfs";
  const platform::FileHandle locked(::CreateFileW(second.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(locked);
  const auto join = JoinWithWindow(request.folder + L"busy.bin.00001.tfs", scratch / L"joined\\");
  ASSERT_EQ(join.size(), 1u);
  EXPECT_THAT(join[0].text, HasSubstr(ui::PlainText(Text(text::NotOpened, second))));
  EXPECT_FALSE(platform::FileExists(scratch / L"joined\\busy.bin"));
}

TEST_F(SlivaryWindow, RefusesAFileOfOnePieceAndAForeignPiece) {
  // Exactly one piece's payload fits into one piece; a byte more needs two.
  scratch.Write(L"one.bin", std::string(formats::kFloppyPiece - formats::kPieceHeaderSize, 'x'));
  const auto one = SplitWithWindow(scratch / L"one.bin", scratch / L"pieces\\", false);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].text, ui::PlainText(Text(text::OnePiece)));
  EXPECT_FALSE(platform::FolderExists(scratch / L"pieces"));

  scratch.Write(L"other.00001.tfs", "TFX\0\0\0 not a piece at all");
  const auto foreign = JoinWithWindow(scratch / L"other.00001.tfs", scratch / L"joined\\");
  ASSERT_EQ(foreign.size(), 1u);
  EXPECT_EQ(foreign[0].text, ui::PlainText(Text(text::NotAPiece)));
}

TEST_F(SlivaryWindow, MissingJoiningProgramIsAnErrorBeforeAnythingIsWritten) {
  const std::wstring joiner = JoinerProgramPath(), away = joiner + L".away";
  ASSERT_TRUE(platform::MovePath(joiner, away, false));
  scratch.Write(L"data.bin", RandomBytes(kSourceSize, 3));
  const auto shown = SplitWithWindow(scratch / L"data.bin", scratch / L"pieces\\", true);
  ASSERT_TRUE(platform::MovePath(away, joiner, false));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, ui::PlainText(Text(text::JoinerMissing, joiner)));
  EXPECT_FALSE(platform::FolderExists(scratch / L"pieces"));
}

TEST_F(SlivaryWindow, CancelStopsAfterTheBlockAtHand) {
  scratch.Write(L"big.bin", RandomBytes(kSourceSize, 4));
  const auto shown = SplitWithWindow(scratch / L"big.bin", scratch / L"pieces\\", false, true);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_THAT(shown[0].text, HasSubstr(ui::PlainText(Text(text::Stopped))));
  // Piece 1 was not finished, so it never took its name.
  EXPECT_THAT(FilesIn(scratch / L"pieces\\"), testing::IsEmpty());
  EXPECT_FALSE(window->Busy());
}

TEST_F(SlivaryWindow, SelfJoiningProgramJoinsThePiecesBesideIt) {
  // Four pieces, so that a middle one can be told to be short.
  const std::string content = RandomBytes(kSourceSize + formats::kFloppyPiece, 5);
  scratch.Write(L"Photos 2024.zip", content);
  const std::wstring pieces = scratch / L"pieces\\";
  ASSERT_EQ(SplitWithWindow(scratch / L"Photos 2024.zip", pieces, true).size(), 1u);
  const std::wstring joiner = pieces + L"Photos 2024.zip.00001.exe";
  // The program and piece 1 stay 8 bytes under one piece.
  EXPECT_EQ(Read(joiner).size() + Read(pieces + L"Photos 2024.zip.00001.tfs").size(), formats::kFloppyPiece - 8);

  const auto [code, said] = RunAndAnswer(joiner);
  EXPECT_EQ(code, 0u) << said;
  EXPECT_THAT(said, HasSubstr(L"joined"));
  EXPECT_EQ(Read(pieces + L"Photos 2024.zip"), content);
  EXPECT_TRUE(platform::FileExists(pieces + L"Photos 2024.zip.00004.tfs"));

  // With a piece cut short it names that piece and writes nothing.
  ASSERT_TRUE(platform::DeleteFileOrLink(pieces + L"Photos 2024.zip"));
  const std::string second = Read(pieces + L"Photos 2024.zip.00002.tfs");
  scratch.Write(L"pieces\\Photos 2024.zip.00002.tfs", second.substr(0, second.size() - 100));
  const auto [failed, told] = RunAndAnswer(joiner);
  EXPECT_EQ(failed, 2u) << told;
  EXPECT_THAT(told, HasSubstr(L"Photos 2024.zip.00002.tfs"));
  EXPECT_FALSE(platform::FileExists(pieces + L"Photos 2024.zip"));
}

}  // namespace
}  // namespace slivary
