// Started as "NAME.00001.exe" beside the pieces "NAME.00001.tfs", "NAME.00002.tfs", ..., it checks the whole set and
// joins it into "NAME" in the same folder.
#include <string>

#include "formats/split_pieces.h"
#include "formats/strings.h"
#include "platform/error.h"
#include "platform/files.h"
#include "progress.h"

namespace {

// What the user reads about a piece at fault; the set's file name stands for the set as a whole.
std::wstring FaultText(const formats::PieceProblem& problem, std::wstring_view name) {
  const std::wstring piece = problem.piece > 0 ? formats::PieceFileName(name, problem.piece) : std::wstring(name);
  switch (problem.fault) {
    case formats::PieceFault::Missing: return L"The piece " + piece + L" is missing.";
    case formats::PieceFault::Unreadable:
      return L"The piece " + piece + L" could not be read: " + platform::ErrorText(problem.status);
    case formats::PieceFault::NotAPiece: return L"The file " + piece + L" is not a piece of a split file.";
    case formats::PieceFault::WrongNumber:
      return L"The piece " + piece + L" holds another piece of the set: the pieces have been swapped or renamed.";
    case formats::PieceFault::OtherSet: return L"The piece " + piece + L" belongs to another split file.";
    case formats::PieceFault::WrongLength:
      return L"The piece " + piece + L" is shorter or longer than its place in the set allows.";
    case formats::PieceFault::TotalLength: return L"The pieces together do not hold the whole file.";
    case formats::PieceFault::WriteOutput:
      return L"The file " + piece + L" could not be written: " + platform::ErrorText(problem.status);
    case formats::PieceFault::Cancelled: return L"The joining was stopped.";
    default: return L"The pieces could not be joined: " + platform::ErrorText(problem.status);
  }
}

int Join() {
  const std::wstring self = platform::ProgramFile();
  const std::wstring folder = platform::ParentFolder(self);
  const std::wstring own = platform::FileNameOf(self);
  const std::wstring name = formats::SourceNameOfPiece(own);
  // Under any other name, such as the copy in the suite's folder, it cannot know which set it belongs to.
  if (name.empty() || !formats::SameText(own, formats::JoinerFileName(name))) {
    Say(nullptr,
        L"This program joins the pieces of a split file. Start the copy of it that was written beside the pieces, "
        L"named after the file and ending in \".00001.exe\".",
        MB_ICONINFORMATION);
    return 2;
  }
  const std::wstring first = folder + formats::PieceFileName(name, 1);
  auto chosen = platform::File::Open(first, platform::File::kRead);
  if (!chosen) {
    Say(nullptr, L"The pieces of " + name + L" were not found beside this program: " + first + L" is missing.",
        MB_ICONERROR);
    return 2;
  }
  const auto set = formats::ReadPieceSet(*chosen);
  if (!set) {
    Say(nullptr,
        set.Error() == error::BadFormat ? L"The file " + first + L" is not a piece of a split file."
                                        : L"The header of " + first + L" is damaged.",
        MB_ICONERROR);
    return 2;
  }
  const formats::PieceOpener open = [&](int32_t number) -> Result<std::unique_ptr<formats::Source>> {
    auto file = platform::File::Open(folder + formats::PieceFileName(name, number), platform::File::kRead);
    if (!file) return file.Error();
    return std::unique_ptr<formats::Source>(std::make_unique<platform::File>(std::move(*file)));
  };
  if (const auto problems = formats::CheckPieces(*set, open); !problems.empty()) {
    std::wstring text = L"The pieces cannot be joined, and nothing has been written:\n";
    for (size_t i = 0; i < problems.size() && i < 10; ++i) text += L"\n" + FaultText(problems[i], name);
    Say(nullptr, text, MB_ICONERROR);
    return 2;
  }
  const std::wstring output = folder + name;
  if (platform::FileExists(output) &&
      Say(nullptr, L"The file " + output + L" already exists. Do you want to replace it?", MB_ICONWARNING | MB_YESNO) !=
          IDYES) {
    return 1;
  }
  ProgressWindow window(name, L"Joining the pieces into " + output + L"...");
  auto file = platform::AtomicFile::Create(output);
  formats::PieceProblem problem{0, formats::PieceFault::WriteOutput, file ? Status() : file.Error()};
  if (file) {
    problem = formats::JoinPieces(
        *set, open, *file, [&](int percent) { window.Show(percent); }, window.Stop());
    if (problem) {
      if (const Status committed = file->Commit(); !committed) {
        problem = {0, formats::PieceFault::WriteOutput, committed};
      }
    }
  }
  if (!problem) {
    Say(window.Handle(), FaultText(problem, name) + L"\n\nNothing has been written.", MB_ICONERROR);
    return 2;
  }
  Say(window.Handle(), L"The pieces have been joined into " + output + L".", MB_ICONINFORMATION);
  return 0;
}

}  // namespace

int wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) { return Join(); }
