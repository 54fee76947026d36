#include "splitting.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "platform/error.h"
#include "platform/files.h"

namespace slivary {
namespace {

// Each piece goes to a file of its own that takes its name only when it holds all its bytes: the split also ends a
// piece that failed or was stopped halfway, and that one must not look whole.
class PieceFiles final : public formats::PieceTarget, private formats::Sink {
 public:
  PieceFiles(std::wstring folder, std::wstring name, std::function<uint64_t(int32_t)> length)
      : folder_(std::move(folder)), name_(std::move(name)), length_(std::move(length)) {}

  Result<formats::Sink*> Begin(int32_t number) override {
    current_.reset();
    auto file = platform::AtomicFile::Create(folder_ + formats::PieceFileName(name_, number));
    if (!file) return file.Error();
    current_.emplace(std::move(*file));
    number_ = number;
    written_ = 0;
    return static_cast<formats::Sink*>(this);
  }

  Status End() override {
    if (!current_) return error::InvalidArgument;
    const Status committed = written_ == length_(number_) ? current_->Commit() : error::InvalidData;
    current_.reset();
    return committed;
  }

 private:
  Status Write(formats::ByteView bytes) override {
    if (!current_) return error::InvalidArgument;
    const Status written = current_->Write(bytes);
    if (written) written_ += bytes.size();
    return written;
  }

  std::wstring folder_, name_;
  std::function<uint64_t(int32_t)> length_;
  std::optional<platform::AtomicFile> current_;
  int32_t number_ = 0;
  uint64_t written_ = 0;
};

Status CopyJoiner(std::wstring_view from, std::wstring_view to) {
  if (platform::FileExists(to)) return {};
  auto bytes = platform::ReadWholeFile(from);
  if (!bytes) return bytes.Error();
  return platform::WriteWholeFile(to, *bytes);
}

}  // namespace

uint64_t PieceSizeOf(PieceSizeChoice choice, int userMegabytes) {
  switch (choice) {
    case PieceSizeChoice::kFloppy: return formats::kFloppyPiece;
    case PieceSizeChoice::kZip100: return formats::kZip100Piece;
    case PieceSizeChoice::kGigabyte: return formats::kGigabytePiece;
    case PieceSizeChoice::kDvd: return formats::kDvdPiece;
    case PieceSizeChoice::kUser: break;
  }
  return formats::UserPieceSize(std::clamp(userMegabytes, 0, formats::kLargestUserPieceMegabytes));
}

std::wstring JoinerProgramPath() { return platform::ProgramFolder() + L"joinexe.exe"; }

Result<uint64_t> FreeSpace(std::wstring_view folder) {
  ULARGE_INTEGER available{};
  const std::wstring path = platform::IncludeTrailingSlash(folder);
  if (!::GetDiskFreeSpaceExW(path.c_str(), &available, nullptr, nullptr)) return platform::LastError();
  return available.QuadPart;
}

Outcome SplitFile(const SplitRequest& request, const formats::Progress& progress, std::stop_token stop) {
  const std::wstring name = platform::FileNameOf(request.source);
  auto source = platform::File::Open(request.source, platform::File::kReadLocked);
  if (!source) return {{0, formats::PieceFault::ReadSource, source.Error()}, request.source, true};
  std::optional<uint64_t> joinerSize;
  if (request.joiner) {
    const std::wstring target = request.folder + formats::JoinerFileName(name);
    if (const Status copied = CopyJoiner(*request.joiner, target); !copied) {
      return {{1, formats::PieceFault::CreatePiece, copied}, target, true};
    }
    joinerSize = request.joinerSize;
  }
  const auto size = source->Size();
  if (!size) return {{0, formats::PieceFault::ReadSource, size.Error()}, request.source};
  // Header and payload of each piece: piece 1 leaves room for the joining program, the last holds what is left.
  const uint64_t payload = request.pieceSize - formats::kPieceHeaderSize;
  const uint64_t first =
      joinerSize && *joinerSize + formats::kJoinerGap < payload ? payload - *joinerSize - formats::kJoinerGap : payload;
  const auto length = [&, total = *size](int32_t number) {
    const uint64_t before = number == 1 ? 0 : first + (number - 2) * payload;
    const uint64_t room = number == 1 ? first : payload;
    return formats::kPieceHeaderSize + (before >= total ? 0 : std::min(room, total - before));
  };
  PieceFiles target(request.folder, name, length);
  const formats::PieceProblem problem =
      formats::SplitPieces(*source, request.pieceSize, joinerSize, target, progress, stop);
  if (problem) return {};
  if (problem.fault == formats::PieceFault::ReadSource || problem.piece == 0) return {problem, request.source};
  return {problem, request.folder + formats::PieceFileName(name, problem.piece)};
}

Result<PieceSet> ReadSet(std::wstring_view piecePath) {
  auto file = platform::File::Open(piecePath, platform::File::kRead);
  if (!file) return file.Error();
  auto header = formats::ReadPieceSet(*file);
  if (!header) return header.Error();
  return PieceSet{platform::ParentFolder(piecePath), formats::SourceNameOfPiece(platform::FileNameOf(piecePath)),
                  *header};
}

std::wstring PiecePath(const PieceSet& set, int32_t number) {
  return set.folder + formats::PieceFileName(set.name, number);
}

formats::PieceOpener OpenerOf(const PieceSet& set, int32_t* unopened) {
  return [set, unopened](int32_t number) -> Result<std::unique_ptr<formats::Source>> {
    auto file = platform::File::Open(PiecePath(set, number), platform::File::kRead);
    if (!file) {
      if (unopened && *unopened == 0 && !file.Error().NotFound()) *unopened = number;
      return file.Error();
    }
    return std::unique_ptr<formats::Source>(std::make_unique<platform::File>(std::move(*file)));
  };
}

Outcome FirstProblem(const PieceSet& set, const std::vector<formats::PieceProblem>& problems, int32_t unopened) {
  const formats::PieceProblem& first = problems.front();
  const bool notOpened = first.fault == formats::PieceFault::Unreadable && unopened > 0 && first.piece == unopened;
  return {first, first.piece > 0 ? PiecePath(set, first.piece) : std::wstring(), notOpened};
}

Outcome JoinSet(const PieceSet& set, std::wstring_view output, const formats::Progress& progress,
                std::stop_token stop) {
  int32_t unopened = 0;
  const formats::PieceOpener open = OpenerOf(set, &unopened);
  // Checked before the output exists, so that a bad set leaves nothing behind.
  if (const auto problems = formats::CheckPieces(set.header, open); !problems.empty()) {
    return FirstProblem(set, problems, unopened);
  }
  auto file = platform::AtomicFile::Create(output);
  if (!file) return {{0, formats::PieceFault::WriteOutput, file.Error()}, std::wstring(output), true};
  const formats::PieceProblem problem = formats::JoinPieces(set.header, open, *file, progress, stop);
  if (!problem) {
    const bool outputSide = problem.fault == formats::PieceFault::WriteOutput;
    return {problem, outputSide || problem.piece == 0 ? std::wstring(output) : PiecePath(set, problem.piece),
            problem.fault == formats::PieceFault::Unreadable && unopened > 0 && problem.piece == unopened};
  }
  if (const Status committed = file->Commit(); !committed) {
    return {{0, formats::PieceFault::WriteOutput, committed}, std::wstring(output)};
  }
  return {};
}

}  // namespace slivary
