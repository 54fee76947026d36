#include <cstring>
#include <map>

#include "formats/split_pieces.h"
#include "formats/strings.h"
#include "host/host.h"

namespace formats {
namespace {

const std::string kReference = "python3 " SOURCE_DIR "/tests/formats/reference.py ";

// Pieces kept in memory; a sink can be told to fail after some bytes, and End to fail for one piece.
class MemoryPieces final : public PieceTarget {
 public:
  Result<Sink*> Begin(int32_t number) override {
    if (number == refuseNumber) return error::AccessDenied;
    current_ = number;
    sinks_[number] = std::make_unique<MemorySink>(room);
    return sinks_[number].get();
  }
  Status End() override { return current_ == failEnd ? error::DiskFull : Status(); }

  std::map<int32_t, Bytes> Pieces() const {
    std::map<int32_t, Bytes> pieces;
    for (const auto& [number, sink] : sinks_) pieces[number] = sink->bytes;
    return pieces;
  }

  size_t room = SIZE_MAX;
  int32_t refuseNumber = 0;
  int32_t failEnd = 0;

 private:
  std::map<int32_t, std::unique_ptr<MemorySink>> sinks_;
  int32_t current_ = 0;
};

PieceOpener OpenFrom(const std::map<int32_t, Bytes>& pieces) {
  return [&pieces](int32_t number) -> Result<std::unique_ptr<Source>> {
    const auto found = pieces.find(number);
    if (found == pieces.end()) return error::NotFound;
    return std::unique_ptr<Source>(std::make_unique<MemorySource>(found->second));
  };
}

std::map<int32_t, Bytes> Split(ByteView source, uint64_t pieceSize, std::optional<uint64_t> joinerSize) {
  MemorySource from(source);
  MemoryPieces target;
  EXPECT_TRUE(SplitPieces(from, pieceSize, joinerSize, target, nullptr, {}));
  return target.Pieces();
}

PieceHeader SetOf(const std::map<int32_t, Bytes>& pieces) {
  MemorySource first(pieces.begin()->second);
  return *ReadPieceSet(first);
}

TEST(SplitPieces, MatchTheReferenceByteForByteAndJoinBack) {
  test::HostFolder folder;
  for (const std::optional<uint64_t> joiner : {std::optional<uint64_t>{}, std::optional<uint64_t>{13}}) {
    for (const size_t length : {0, 1, 8, 9, 16'385}) {
      const Bytes source = test::RandomBytes(length, static_cast<unsigned>(length));
      const uint64_t pieceSize = joiner ? 26 + 8 + 13 + 5 : 26 + 7;
      const auto pieces = Split(source, pieceSize, joiner);
      test::WriteHostFile(folder / "source", source);
      folder.Run("rm -f x.*.tfs && " + kReference + "pieces source x " + std::to_string(pieceSize) +
                 (joiner ? " " + std::to_string(*joiner) : ""));
      std::map<int32_t, Bytes> reference;
      for (int32_t n = 1; std::filesystem::exists(folder / ToUtf8(PieceFileName(L"x", n))); ++n) {
        reference[n] = test::ReadHostFile(folder / ToUtf8(PieceFileName(L"x", n)));
      }
      ASSERT_EQ(pieces, reference) << length << (joiner ? " with joiner" : "");
      if (pieces.empty()) continue;
      MemorySink joined;
      EXPECT_TRUE(JoinPieces(SetOf(pieces), OpenFrom(pieces), joined, nullptr, {}));
      EXPECT_EQ(joined.bytes, source);
    }
  }
}

TEST(SplitPieces, CountAsTheSizeChoicesNeed) {
  const struct {
    uint64_t source, piece;
    std::optional<uint64_t> joiner;
    Result<int32_t> count;
  } cases[] = {
      {kFloppyPiece - 26, kFloppyPiece, {}, 1},
      {kFloppyPiece - 25, kFloppyPiece, {}, 2},
      {uint64_t{4'699'979'740} * 3, kDvdPiece, {}, 3},
      {uint64_t{4'699'979'740} * 3 + 1, kDvdPiece, {}, 4},
      {kFloppyPiece - 26 - 1000 - 8, kFloppyPiece, 1000, 1},
      {kFloppyPiece - 26 - 1000 - 7, kFloppyPiece, 1000, 2},
      {0, 26, {}, error::InvalidArgument},
      {10, 26 + 40, 33, error::InvalidArgument},
      {uint64_t{1} << 40, 27, {}, error::TooLarge},
  };
  for (const auto& c : cases) {
    const auto count = PieceCount(c.source, c.piece, c.joiner);
    EXPECT_EQ(count.Error(), c.count.Error()) << c.source;
    if (count) {
      EXPECT_EQ(*count, *c.count) << c.source;
    }
  }
  EXPECT_EQ(UserPieceSize(kLargestUserPieceMegabytes), 2'146'435'072u);
  EXPECT_EQ(PieceFileName(L"a.b", 7), L"a.b.00007.tfs");
  EXPECT_EQ(JoinerFileName(L"a.b"), L"a.b.00001.exe");
  EXPECT_EQ(SourceNameOfPiece(L"a.b.00007.tfs"), L"a.b");
}

TEST(SplitPieces, HeadersSayWhetherTheyDescribeASet) {
  const auto header = [](std::string_view magic, int32_t count, int32_t number, int64_t size) {
    Bytes bytes = FormatPieceHeader({count, number, size});
    std::fill_n(bytes.begin(), 6, 0);
    std::ranges::copy(magic, bytes.begin());
    return bytes;
  };
  EXPECT_EQ(*ParsePieceHeader(header(" tfs", 2, 1, 10)), (PieceHeader{2, 1, 10}));
  EXPECT_EQ(ParsePieceHeader(header("TFE", 2, 1, 10)).Error(), error::BadFormat);
  EXPECT_EQ(ParsePieceHeader(ByteView(header("TFS", 2, 1, 10)).first(25)).Error(), error::BadFormat);
  for (const Bytes& absurd : {header("TFS", 0, 1, 10), header("TFS", -5, 1, 10), header("TFS", 2, 3, 10),
                              header("TFS", 2, 0, 10), header("TFS", 2, 1, -1), header("TFS", 12, 1, 10)}) {
    EXPECT_EQ(ParsePieceHeader(absurd).Error(), error::InvalidData);
  }
  // A full piece of 1,000 bytes in a set of 10,000: two billion pieces cannot be.
  Bytes piece = header("TFS", 2'000'000'000, 1, 2'000'000'000);
  piece.resize(26 + 1000);
  MemorySource chosen(piece);
  EXPECT_EQ(ReadPieceSet(chosen).Error(), error::InvalidData);
  MemorySource tiny(ByteView(piece).first(20));
  EXPECT_EQ(ReadPieceSet(tiny).Error(), error::BadFormat);
}

TEST(JoinPieces, NamesEveryFaultyPieceAndWritesNothing) {
  const Bytes source = test::RandomBytes(100, 1);
  const auto sound = Split(source, 26 + 20, {});  // five pieces of 20 bytes
  const auto other = Split(test::RandomBytes(101, 2), 26 + 20, {});
  const auto withJoiner = Split(source, 26 + 20, 4);  // piece 1 holds 8 bytes, six pieces
  const auto cut = [](Bytes bytes, size_t less) {
    bytes.resize(bytes.size() - less);
    return bytes;
  };
  const struct {
    const char* what;
    std::map<int32_t, Bytes> pieces;
    std::vector<PieceProblem> problems;
  } cases[] = {
      {"missing",
       {{1, sound.at(1)}, {3, sound.at(3)}, {5, sound.at(5)}},
       {{2, PieceFault::Missing, error::NotFound}, {4, PieceFault::Missing, error::NotFound}}},
      {"swapped",
       {{1, sound.at(1)}, {2, sound.at(3)}, {3, sound.at(2)}, {4, sound.at(4)}, {5, sound.at(5)}},
       {{2, PieceFault::WrongNumber, error::InvalidData}, {3, PieceFault::WrongNumber, error::InvalidData}}},
      {"foreign",
       {{1, sound.at(1)}, {2, sound.at(2)}, {3, other.at(3)}, {4, sound.at(4)}, {5, sound.at(5)}},
       {{3, PieceFault::OtherSet, error::InvalidData}}},
      {"not a piece",
       {{1, sound.at(1)}, {2, Bytes(46, 'x')}, {3, sound.at(3)}, {4, sound.at(4)}, {5, sound.at(5)}},
       {{2, PieceFault::NotAPiece, error::BadFormat}}},
      {"middle cut",
       {{1, sound.at(1)}, {2, sound.at(2)}, {3, cut(sound.at(3), 1)}, {4, sound.at(4)}, {5, sound.at(5)}},
       {{3, PieceFault::WrongLength, error::InvalidData}}},
      {"header cut",
       {{1, sound.at(1)}, {2, sound.at(2)}, {3, sound.at(3)}, {4, cut(sound.at(4), 30)}, {5, sound.at(5)}},
       {{4, PieceFault::WrongLength, error::EndOfFile}}},
      {"last cut",
       {{1, sound.at(1)}, {2, sound.at(2)}, {3, sound.at(3)}, {4, sound.at(4)}, {5, cut(sound.at(5), 1)}},
       {{5, PieceFault::WrongLength, error::InvalidData}}},
      {"last longer",
       {{1, sound.at(1)},
        {2, sound.at(2)},
        {3, sound.at(3)},
        {4, sound.at(4)},
        {5,
         [&] {
           Bytes longer = sound.at(5);
           longer.push_back(0);
           return longer;
         }()}},
       {{5, PieceFault::WrongLength, error::InvalidData}}},
      // Piece 1 is shorter with a joining program, so a cut one can only be told as a set that does not add up.
      {"first cut",
       {{1, cut(withJoiner.at(1), 1)},
        {2, withJoiner.at(2)},
        {3, withJoiner.at(3)},
        {4, withJoiner.at(4)},
        {5, withJoiner.at(5)},
        {6, withJoiner.at(6)}},
       {{0, PieceFault::TotalLength, error::InvalidData}}},
  };
  for (const auto& c : cases) {
    const PieceHeader set = SetOf(c.pieces);
    EXPECT_EQ(CheckPieces(set, OpenFrom(c.pieces)), c.problems) << c.what;
    MemorySink output;
    EXPECT_EQ(JoinPieces(set, OpenFrom(c.pieces), output, nullptr, {}), c.problems.front()) << c.what;
    EXPECT_TRUE(output.bytes.empty()) << c.what;
  }
  MemorySink joined;
  EXPECT_TRUE(JoinPieces(SetOf(withJoiner), OpenFrom(withJoiner), joined, nullptr, {}));
  EXPECT_EQ(joined.bytes, source);
  // However many pieces a header claims, the list of missing ones stays short.
  const std::map<int32_t, Bytes> none;
  EXPECT_EQ(CheckPieces({1'000'000, 1, 10'000'000}, OpenFrom(none)).size(), kMostPieceProblems);
}

TEST(SplitPieces, FailuresSayWhichPieceAndWhy) {
  const Bytes source = test::RandomBytes(100, 3);
  MemorySource from(source);
  const struct {
    size_t room;
    int32_t refuse, failEnd;
    PieceProblem problem;
  } cases[] = {
      {SIZE_MAX, 1, 0, {1, PieceFault::CreatePiece, error::AccessDenied}},
      {SIZE_MAX, 3, 0, {3, PieceFault::CreatePiece, error::AccessDenied}},
      {10, 0, 0, {1, PieceFault::WritePiece, error::TooLarge}},
      {30, 0, 0, {1, PieceFault::WritePiece, error::TooLarge}},
      {SIZE_MAX, 0, 2, {2, PieceFault::WritePiece, error::DiskFull}},
  };
  for (const auto& c : cases) {
    MemoryPieces target;
    target.room = c.room, target.refuseNumber = c.refuse, target.failEnd = c.failEnd;
    EXPECT_EQ(SplitPieces(from, 26 + 20, {}, target, nullptr, {}), c.problem) << c.problem.piece;
  }
  const auto pieces = Split(source, 26 + 20, {});
  MemorySink full(99);
  EXPECT_EQ(JoinPieces(SetOf(pieces), OpenFrom(pieces), full, nullptr, {}),
            (PieceProblem{5, PieceFault::WriteOutput, error::TooLarge}));

  MemoryPieces target;
  std::stop_source stop;
  std::vector<int> seen;
  const Bytes big = test::RandomBytes(600'000, 4);
  MemorySource bigSource(big);
  const auto progress = [&](int percent) {
    seen.push_back(percent);
    if (seen.size() == 2) stop.request_stop();
  };
  EXPECT_EQ(SplitPieces(bigSource, 26 + 200'000, {}, target, progress, stop.get_token()),
            (PieceProblem{2, PieceFault::Cancelled, error::Cancelled}));
  EXPECT_EQ(seen, (std::vector<int>{27, 33}));  // 163,874 bytes, then the rest of piece 1's 200,000
}

// Bytes that say where they are: each mebibyte starts with its own offset, the rest is zeros. Cheap to make and to
// check, so that files beyond 4 GiB can go through without being written anywhere.
uint8_t MarkByte(uint64_t at) {
  const uint64_t within = at % (1 << 20);
  return within < 8 ? static_cast<uint8_t>((at - within) >> 8 * within) : 0;
}

void FillMarked(uint64_t offset, std::span<uint8_t> into) {
  std::memset(into.data(), 0, into.size());
  for (uint64_t mark = offset - offset % (1 << 20); mark < offset + into.size(); mark += 1 << 20) {
    for (uint64_t at = std::max(mark, offset); at < std::min(mark + 8, offset + into.size()); ++at) {
      into[at - offset] = MarkByte(at);
    }
  }
}

class MarkedSource final : public Source {
 public:
  explicit MarkedSource(uint64_t size) : size_(size) {}
  Result<uint64_t> Size() override { return size_; }
  Status ReadAt(uint64_t offset, std::span<uint8_t> into) override {
    if (offset > size_ || into.size() > size_ - offset) return error::EndOfFile;
    FillMarked(offset, into);
    return {};
  }

 private:
  uint64_t size_;
};

// Counts what it is given and checks the marks, after `skip` bytes of header, against a source offset of `start`.
class MarkChecker final : public Sink {
 public:
  MarkChecker(uint64_t start, size_t skip) : start_(start), skip_(skip) {}
  Status Write(ByteView bytes) override {
    size_t i = 0;
    for (; i < bytes.size() && written_ + i < skip_; ++i) header.push_back(bytes[i]);
    // Only the marks are looked at.
    const uint64_t from = start_ + written_ + i - skip_, to = from + (bytes.size() - i);
    for (uint64_t mark = from - from % (1 << 20); mark < to; mark += 1 << 20) {
      for (uint64_t at = std::max(mark, from); at < std::min(mark + 8, to); ++at) {
        if (bytes[i + (at - from)] != MarkByte(at)) ++wrong;
      }
    }
    written_ += bytes.size();
    return {};
  }
  uint64_t Written() const { return written_; }

  Bytes header;
  int wrong = 0;

 private:
  uint64_t start_;
  size_t skip_;
  uint64_t written_ = 0;
};

TEST(SplitPieces, CarryOffsetsBeyondFourGigabytes) {
  constexpr uint64_t kSize = (uint64_t{5} << 30) + 12'345;
  constexpr uint64_t kPayload = kDvdPiece - 26;
  MarkedSource source(kSize);

  class Checkers final : public PieceTarget {
   public:
    Result<Sink*> Begin(int32_t number) override {
      pieces.emplace_back(kPayload * (number - 1), kPieceHeaderSize);
      return &pieces.back();
    }
    Status End() override { return {}; }
    std::vector<MarkChecker> pieces;
  } target;
  target.pieces.reserve(2);
  ASSERT_TRUE(SplitPieces(source, kDvdPiece, {}, target, nullptr, {}));
  ASSERT_EQ(target.pieces.size(), 2u);
  EXPECT_EQ(target.pieces[0].Written(), kDvdPiece);
  EXPECT_EQ(target.pieces[1].Written(), kSize - kPayload + 26);
  EXPECT_EQ(*ParsePieceHeader(target.pieces[1].header), (PieceHeader{2, 2, static_cast<int64_t>(kSize)}));
  for (const MarkChecker& piece : target.pieces) EXPECT_EQ(piece.wrong, 0);

  // Pieces made up from the same marks, joined into a checker of the whole.
  class MarkedPiece final : public Source {
   public:
    MarkedPiece(int32_t number, uint64_t start, uint64_t payload)
        : header_(FormatPieceHeader({2, number, static_cast<int64_t>(kSize)})), start_(start), payload_(payload) {}
    Result<uint64_t> Size() override { return kPieceHeaderSize + payload_; }
    Status ReadAt(uint64_t offset, std::span<uint8_t> into) override {
      if (offset > kPieceHeaderSize + payload_ || into.size() > kPieceHeaderSize + payload_ - offset) {
        return error::EndOfFile;
      }
      for (; !into.empty() && offset < kPieceHeaderSize; ++offset, into = into.subspan(1)) into[0] = header_[offset];
      FillMarked(start_ + offset - kPieceHeaderSize, into);
      return {};
    }

   private:
    Bytes header_;
    uint64_t start_, payload_;
  };
  const PieceOpener open = [&](int32_t number) -> Result<std::unique_ptr<Source>> {
    return std::unique_ptr<Source>(
        std::make_unique<MarkedPiece>(number, kPayload * (number - 1), number == 1 ? kPayload : kSize - kPayload));
  };
  MarkChecker whole(0, 0);
  std::vector<int> seen;
  EXPECT_TRUE(JoinPieces({2, 1, static_cast<int64_t>(kSize)}, open, whole, [&](int p) { seen.push_back(p); }, {}));
  EXPECT_EQ(whole.Written(), kSize);
  EXPECT_EQ(whole.wrong, 0);
  EXPECT_TRUE(std::ranges::is_sorted(seen));
  EXPECT_EQ(seen.back(), 100);
}

TEST(JoinPieces, DamagedPieceHeadersGiveClearErrors) {
  const Bytes source = test::RandomBytes(60, 5);
  const auto sound = Split(source, 26 + 20, {});
  test::ForEachMutation(sound.at(2), 3000, [&](ByteView bytes) {
    MemorySource chosen(bytes);
    const auto set = ReadPieceSet(chosen);
    if (!set) {
      EXPECT_THAT(set.Error().Code(), testing::AnyOf(error::BadFormat.Code(), error::InvalidData.Code()));
      return;
    }
    std::map<int32_t, Bytes> pieces = sound;
    pieces[2] = Bytes(bytes.begin(), bytes.end());
    MemorySink output;
    const PieceProblem problem = JoinPieces(*set, OpenFrom(pieces), output, nullptr, {});
    if (problem) {
      EXPECT_EQ(output.bytes.size(), static_cast<size_t>(set->sourceSize));
    } else {
      EXPECT_TRUE(output.bytes.empty());
      EXPECT_NE(problem.fault, PieceFault::None);
    }
  });
}

}  // namespace
}  // namespace formats
