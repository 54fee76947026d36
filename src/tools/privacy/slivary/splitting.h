// Splitting a file into piece files and joining a set of them again, on the files themselves. The window calls these
// on its own thread; `progress` is where it shows the share done and serves its messages.
#pragma once

#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "formats/result.h"
#include "formats/split_pieces.h"

namespace slivary {

enum class PieceSizeChoice { kFloppy, kZip100, kGigabyte, kDvd, kUser };
// The whole piece file, header included; `userMegabytes` counts for kUser alone.
uint64_t PieceSizeOf(PieceSizeChoice choice, int userMegabytes);

// "joinexe.exe" beside the running program.
std::wstring JoinerProgramPath();
// Bytes free to the user on the drive that holds the folder.
Result<uint64_t> FreeSpace(std::wstring_view folder);

struct SplitRequest {
  std::wstring source;
  // With a trailing backslash.
  std::wstring folder;
  uint64_t pieceSize = formats::kFloppyPiece;
  // The joining program to put beside the pieces, with its size as read before anything was written.
  std::optional<std::wstring> joiner;
  uint64_t joinerSize = 0;
};

// What went wrong, and the file it went wrong with; `problem` is true when all went well.
struct Outcome {
  formats::PieceProblem problem;
  std::wstring path;
  // The file could not be opened, or made, at all: nothing of it was read or written.
  bool notOpened = false;
  explicit operator bool() const { return static_cast<bool>(problem); }
};

// Copies the joining program beside the pieces, leaving one of that name as it is, then writes every piece beside its
// place and renames it when whole. Pieces written before a failure stay. The source is held against writers meanwhile,
// so that the pieces cannot mix two versions of it.
Outcome SplitFile(const SplitRequest& request, const formats::Progress& progress, std::stop_token stop);

// A set as its chosen piece describes it.
struct PieceSet {
  // The folder of the chosen piece, with a trailing backslash, and the joined file's name.
  std::wstring folder, name;
  formats::PieceHeader header;
};
// error::BadFormat when the file is no piece; error::InvalidData when its header cannot describe a set.
Result<PieceSet> ReadSet(std::wstring_view piecePath);
std::wstring PiecePath(const PieceSet& set, int32_t number);
// Opens the pieces of the set; `unopened`, when given, learns the first piece that is there but would not open.
formats::PieceOpener OpenerOf(const PieceSet& set, int32_t* unopened = nullptr);
// The first of `problems` as an outcome, with the piece that it is about.
Outcome FirstProblem(const PieceSet& set, const std::vector<formats::PieceProblem>& problems, int32_t unopened);

// Checks every piece, then writes the joined file beside `output` and renames it when whole. Nothing is left at
// `output` unless every piece was sound and every byte written.
Outcome JoinSet(const PieceSet& set, std::wstring_view output, const formats::Progress& progress, std::stop_token stop);

}  // namespace slivary
