#include "formats/split_pieces.h"

#include <algorithm>
#include <limits>

#include "formats/strings.h"

namespace formats {
namespace {

constexpr size_t kMagicSize = 6;
constexpr char kVersion[4] = {'1', '.', '0', 0};

// A header as read from one piece, or the fault that keeps it from being one of the set.
struct PieceLook {
  PieceProblem problem;
  uint64_t payload = 0;
};

PieceLook LookAtPiece(const PieceHeader& set, int32_t number, const PieceOpener& open) {
  const auto fail = [&](PieceFault fault, Status status) { return PieceLook{{number, fault, status}}; };
  auto piece = open(number);
  if (!piece) return fail(piece.Error().NotFound() ? PieceFault::Missing : PieceFault::Unreadable, piece.Error());
  const auto size = (*piece)->Size();
  if (!size) return fail(PieceFault::Unreadable, size.Error());
  if (*size < kPieceHeaderSize) return fail(PieceFault::WrongLength, error::EndOfFile);
  uint8_t bytes[kPieceHeaderSize];
  if (const Status read = (*piece)->ReadAt(0, bytes); !read) return fail(PieceFault::Unreadable, read);
  const auto header = ParsePieceHeader(bytes);
  if (!header) return fail(PieceFault::NotAPiece, header.Error());
  if (header->count != set.count || header->sourceSize != set.sourceSize) {
    return fail(PieceFault::OtherSet, error::InvalidData);
  }
  if (header->number != number) return fail(PieceFault::WrongNumber, error::InvalidData);
  return {{}, *size - kPieceHeaderSize};
}

// Pieces 2 to count - 1 are full; piece 1 is full or shortened for the joining program; the last holds the rest,
// at least one byte. Which piece is at fault can be told from that, except where piece 1's shortening hides it.
void CheckLengths(const PieceHeader& set, const std::vector<uint64_t>& payloads, std::vector<PieceProblem>& problems) {
  const int32_t count = set.count;
  const auto wrong = [&](int32_t number) { problems.push_back({number, PieceFault::WrongLength, error::InvalidData}); };
  const auto payload = [&](int32_t number) { return payloads[number - 1]; };
  uint64_t sum = 0;
  for (const uint64_t each : payloads) sum += each;
  const uint64_t expected = static_cast<uint64_t>(set.sourceSize);
  if (count == 1) {
    if (sum != expected) wrong(1);
    return;
  }
  uint64_t full = 0;
  for (int32_t n = 2; n < count; ++n) full = std::max(full, payload(n));
  if (count > 2) {
    if (payload(1) > full) wrong(1);
    for (int32_t n = 2; n < count; ++n) {
      if (payload(n) != full) wrong(n);
    }
  }
  if (payload(count) == 0 || (count > 2 && payload(count) > full)) wrong(count);
  if (!problems.empty() || sum == expected) return;
  if (count > 2 && payload(1) == full) {
    wrong(count);
  } else {
    problems.push_back({0, PieceFault::TotalLength, error::InvalidData});
  }
}

}  // namespace

Bytes FormatPieceHeader(const PieceHeader& header) {
  Bytes bytes = {'T', 'F', 'S', 0, 0, 0};
  AppendNumber(bytes, static_cast<uint32_t>(header.count), 4);
  AppendNumber(bytes, static_cast<uint32_t>(header.number), 4);
  AppendNumber(bytes, static_cast<uint64_t>(header.sourceSize), 8);
  Append(bytes, ByteView(reinterpret_cast<const uint8_t*>(kVersion), sizeof kVersion));
  return bytes;
}

Result<PieceHeader> ParsePieceHeader(ByteView bytes) {
  if (bytes.size() < kPieceHeaderSize) return error::BadFormat;
  ByteReader reader(bytes);
  const ByteView magic = reader.Take(kMagicSize);
  PieceHeader header;
  header.count = static_cast<int32_t>(reader.U32());
  header.number = static_cast<int32_t>(reader.U32());
  header.sourceSize = static_cast<int64_t>(reader.U64());
  std::wstring text;
  for (const uint8_t byte : magic) text += static_cast<wchar_t>(byte);
  if (!SameText(Trim(text), L"TFS")) return error::BadFormat;
  if (header.count < 1 || header.number < 1 || header.number > header.count || header.sourceSize < 0 ||
      static_cast<uint64_t>(header.count) > static_cast<uint64_t>(header.sourceSize) + 1) {
    return error::InvalidData;
  }
  return header;
}

std::wstring PieceFileName(std::wstring_view sourceName, int32_t number) {
  return std::wstring(sourceName) + L"." + Padded(static_cast<uint32_t>(number), 5) + L".tfs";
}

std::wstring JoinerFileName(std::wstring_view sourceName) { return std::wstring(sourceName) + L".00001.exe"; }

std::wstring SourceNameOfPiece(std::wstring_view pieceFileName) {
  return std::wstring(pieceFileName.substr(0, pieceFileName.size() - std::min<size_t>(10, pieceFileName.size())));
}

Result<int32_t> PieceCount(uint64_t sourceSize, uint64_t pieceSize, std::optional<uint64_t> joinerSize) {
  if (pieceSize <= kPieceHeaderSize) return error::InvalidArgument;
  const uint64_t payload = pieceSize - kPieceHeaderSize;
  uint64_t total = sourceSize;
  if (joinerSize) {
    if (payload < kJoinerGap || *joinerSize > payload - kJoinerGap) return error::InvalidArgument;
    total += *joinerSize + kJoinerGap;
  }
  const uint64_t count = total / payload + (total % payload != 0);
  if (count > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return error::TooLarge;
  return static_cast<int32_t>(count);
}

PieceProblem SplitPieces(Source& source, uint64_t pieceSize, std::optional<uint64_t> joinerSize, PieceTarget& target,
                         const Progress& progress, std::stop_token stop) {
  const auto size = source.Size();
  if (!size) return {0, PieceFault::ReadSource, size.Error()};
  const auto count = PieceCount(*size, pieceSize, joinerSize);
  if (!count) return {0, PieceFault::CreatePiece, count.Error()};
  if (*size > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
    return {0, PieceFault::ReadSource, error::TooLarge};
  const uint64_t payload = pieceSize - kPieceHeaderSize;
  Bytes buffer(kPieceBlock);
  uint64_t done = 0;
  for (int32_t number = 1; number <= *count; ++number) {
    const uint64_t room = number == 1 && joinerSize ? payload - *joinerSize - kJoinerGap : payload;
    const uint64_t take = std::min(room, *size - done);
    auto sink = target.Begin(number);
    if (!sink) return {number, PieceFault::CreatePiece, sink.Error()};
    if (const Status written = (*sink)->Write(FormatPieceHeader({*count, number, static_cast<int64_t>(*size)}));
        !written) {
      Ignore(target.End());
      return {number, PieceFault::WritePiece, written};
    }
    const CopyFailure copy = CopyBlocks(source, done, take, **sink, buffer, stop, [&](uint64_t copied) {
      if (progress) progress(static_cast<int>((done + copied) * 100 / *size));
    });
    if (copy) {
      Ignore(target.End());
      if (copy.side == CopyFailure::Stopped) return {number, PieceFault::Cancelled, copy.status};
      return {number, copy.side == CopyFailure::Reading ? PieceFault::ReadSource : PieceFault::WritePiece, copy.status};
    }
    if (const Status ended = target.End(); !ended) return {number, PieceFault::WritePiece, ended};
    done += take;
  }
  if (progress) progress(100);
  return {};
}

Result<PieceHeader> ReadPieceSet(Source& chosen) {
  const auto size = chosen.Size();
  if (!size) return size.Error();
  if (*size < kPieceHeaderSize) return error::BadFormat;
  uint8_t bytes[kPieceHeaderSize];
  if (const Status read = chosen.ReadAt(0, bytes); !read) return read;
  auto header = ParsePieceHeader(bytes);
  if (!header) return header;
  // Every piece before the last holds as much as this one or more (only piece 1 may hold less), which bounds how many
  // there can be; a header that claims more is damaged, and joining it would chase pieces that cannot exist.
  const uint64_t payload = *size - kPieceHeaderSize;
  if (header->number < header->count) {
    if (payload == 0 && header->number > 1) return error::InvalidData;
    if (payload > 0 && static_cast<uint64_t>(header->count) > static_cast<uint64_t>(header->sourceSize) / payload + 2) {
      return error::InvalidData;
    }
  }
  return header;
}

namespace {

// The problems of the set, and each piece's payload as the check found it.
std::vector<PieceProblem> CheckSet(const PieceHeader& set, const PieceOpener& open, std::vector<uint64_t>& payloads) {
  std::vector<PieceProblem> problems;
  for (int32_t number = 1; number <= set.count && problems.size() < kMostPieceProblems; ++number) {
    const PieceLook look = LookAtPiece(set, number, open);
    if (!look.problem) problems.push_back(look.problem);
    payloads.push_back(look.payload);
  }
  if (problems.empty()) CheckLengths(set, payloads, problems);
  return problems;
}

}  // namespace

std::vector<PieceProblem> CheckPieces(const PieceHeader& set, const PieceOpener& open) {
  std::vector<uint64_t> payloads;
  return CheckSet(set, open, payloads);
}

PieceProblem JoinPieces(const PieceHeader& set, const PieceOpener& open, Sink& output, const Progress& progress,
                        std::stop_token stop) {
  std::vector<uint64_t> payloads;
  if (const auto problems = CheckSet(set, open, payloads); !problems.empty()) return problems.front();
  Bytes buffer(kPieceBlock);
  for (int32_t number = 1; number <= set.count; ++number) {
    if (stop.stop_requested()) return {number, PieceFault::Cancelled, error::Cancelled};
    auto piece = open(number);
    if (!piece) return {number, PieceFault::Unreadable, piece.Error()};
    // Exactly what the check found: a piece that changed since then fails rather than shifting the rest.
    const uint64_t payload = payloads[number - 1];
    const int before = 100 / set.count * (number - 1);
    const CopyFailure copy = CopyBlocks(**piece, kPieceHeaderSize, payload, output, buffer, stop, [&](uint64_t copied) {
      if (progress) progress(static_cast<int>(copied * 100 / payload / set.count) + before);
    });
    if (copy) {
      if (copy.side == CopyFailure::Stopped) return {number, PieceFault::Cancelled, copy.status};
      return {number, copy.side == CopyFailure::Reading ? PieceFault::Unreadable : PieceFault::WriteOutput,
              copy.status};
    }
    if (const auto now = (*piece)->Size(); !now || *now != kPieceHeaderSize + payload) {
      return {number, PieceFault::WrongLength, error::InvalidData};
    }
  }
  if (progress) progress(100);
  return {};
}

}  // namespace formats
