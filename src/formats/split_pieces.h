// A file split into numbered pieces, each a 26-byte header and the next stretch of the file, and joined again.
//
// Header, little-endian: "TFS" padded with zeros to 6 bytes; the piece count, int32; this piece's number from 1,
// int32; the whole file's size, int64; "1.0" and one zero byte. With a joining program beside the pieces, piece 1
// holds that program's size and 8 bytes less, so that the program and piece 1 together stay under one piece size.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "formats/streams.h"

namespace formats {

inline constexpr size_t kPieceHeaderSize = 26;
inline constexpr size_t kPieceBlock = 163'874;
// Left free between the joining program and piece 1.
inline constexpr uint64_t kJoinerGap = 8;

// The whole piece file, header included, for each size choice.
inline constexpr uint64_t kFloppyPiece = 1'457'664;
inline constexpr uint64_t kZip100Piece = 100'431'872;
inline constexpr uint64_t kGigabytePiece = 1'073'741'824;
inline constexpr uint64_t kDvdPiece = 4'699'979'766;
// The user's own size, in MB of 1,048,576 bytes, as a 32-bit product allows.
inline constexpr int kLargestUserPieceMegabytes = 2047;
inline uint64_t UserPieceSize(int megabytes) { return uint64_t{1'048'576} * megabytes; }

struct PieceHeader {
  int32_t count = 0;
  int32_t number = 0;
  int64_t sourceSize = 0;
  bool operator==(const PieceHeader&) const = default;
};

Bytes FormatPieceHeader(const PieceHeader& header);
// error::BadFormat when the bytes are no piece header (the magic, trimmed, is not "TFS" in any case);
// error::InvalidData when the numbers cannot describe a set: a count below 1, a number outside it, a negative size,
// or more pieces than the file has bytes to fill.
Result<PieceHeader> ParsePieceHeader(ByteView bytes);

// "NAME.00001.tfs" and so on; the joining program is "NAME.00001.exe".
std::wstring PieceFileName(std::wstring_view sourceName, int32_t number);
std::wstring JoinerFileName(std::wstring_view sourceName);
// The joined file's name: the piece's name without its last 10 characters (the dot, five digits and ".tfs").
std::wstring SourceNameOfPiece(std::wstring_view pieceFileName);

// How many pieces of `pieceSize` bytes a file of `sourceSize` bytes needs; `joinerSize` is the joining program's size
// when one goes beside the pieces. error::InvalidArgument when a piece cannot hold its header and, with a joining
// program, that program and the gap; error::TooLarge for more pieces than a header can count.
Result<int32_t> PieceCount(uint64_t sourceSize, uint64_t pieceSize, std::optional<uint64_t> joinerSize);

// What went wrong with a piece, or with the set when `piece` is 0.
enum class PieceFault {
  None,
  ReadSource,   // splitting: the source could not be read
  CreatePiece,  // splitting: a piece file could not be made
  WritePiece,   // splitting: writing or closing a piece failed
  Missing,      // joining: the piece is not there
  Unreadable,   // joining: the piece could not be opened or read
  NotAPiece,    // joining: it has no piece header
  WrongNumber,  // joining: it holds another piece's number, so pieces were swapped or renamed
  OtherSet,     // joining: its count or file size differ, so it belongs to another set
  WrongLength,  // joining: it is shorter or longer than its place in the set allows
  TotalLength,  // joining: the pieces together do not hold the file's size
  WriteOutput,  // joining: writing the joined file failed
  Cancelled,
};

struct PieceProblem {
  int32_t piece = 0;
  PieceFault fault = PieceFault::None;
  Status status;
  explicit operator bool() const { return fault == PieceFault::None; }
  bool operator==(const PieceProblem&) const = default;
};

// Where split pieces go: the tool makes files, a test keeps them in memory.
class PieceTarget {
 public:
  virtual ~PieceTarget() = default;
  // Starts piece `number`, replacing an older one; the sink stays the target's own.
  virtual Result<Sink*> Begin(int32_t number) = 0;
  // Ends the piece begun last: flushed and closed, or the reason why it could not be.
  virtual Status End() = 0;
};

// Writes all pieces. The first failure ends the split and says which piece; pieces written before stay.
PieceProblem SplitPieces(Source& source, uint64_t pieceSize, std::optional<uint64_t> joinerSize, PieceTarget& target,
                         const Progress& progress, std::stop_token stop);

// Opens piece `number` of the set for reading; error::NotFound when it is not there.
using PieceOpener = std::function<Result<std::unique_ptr<Source>>(int32_t number)>;

// The set that a chosen piece belongs to, from its header and its length.
Result<PieceHeader> ReadPieceSet(Source& chosen);

// Lays every piece's header and length against the set and lists each piece at fault, at most this many.
inline constexpr size_t kMostPieceProblems = 100;
std::vector<PieceProblem> CheckPieces(const PieceHeader& set, const PieceOpener& open);

// Checks the whole set first and writes nothing unless it is sound; then copies every piece's bytes after its header.
PieceProblem JoinPieces(const PieceHeader& set, const PieceOpener& open, Sink& output, const Progress& progress,
                        std::stop_token stop);

}  // namespace formats
