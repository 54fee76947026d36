#include "platform/cpu_load.h"

#include <winperf.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <thread>

#include "support/support.h"

namespace platform {
namespace {

// A performance data block as the system lays it out: one other object first, then the processor object with a
// counter before the processor-time one, and an instance per processor and the total one.
class PerfBlock {
 public:
  // `idle` per processor; the total instance gets their sum, which a reader must not count again.
  static std::vector<uint8_t> Make(uint64_t time, const std::vector<uint64_t>& idle, size_t padding = 0) {
    PerfBlock block;
    PERF_DATA_BLOCK header{};
    std::memcpy(header.Signature, L"PERF", 8);
    header.HeaderLength = sizeof header;
    header.NumObjectTypes = 2;
    header.PerfTime100nSec.QuadPart = static_cast<LONGLONG>(time);
    block.Put(header);

    PERF_OBJECT_TYPE other{};
    other.TotalByteLength = sizeof other + static_cast<DWORD>(padding);
    other.DefinitionLength = sizeof other;
    other.HeaderLength = sizeof other;
    other.ObjectNameTitleIndex = 2;
    block.Put(other);
    block.bytes_.resize(block.bytes_.size() + padding, 0xEE);

    const size_t objectStart = block.bytes_.size();
    PERF_OBJECT_TYPE processor{};
    processor.HeaderLength = sizeof processor;
    processor.DefinitionLength = sizeof processor + 2 * sizeof(PERF_COUNTER_DEFINITION);
    processor.ObjectNameTitleIndex = 238;
    processor.NumCounters = 2;
    processor.NumInstances = static_cast<LONG>(idle.size() + 1);
    block.Put(processor);
    PERF_COUNTER_DEFINITION user{};
    user.ByteLength = sizeof user;
    user.CounterNameTitleIndex = 142;
    user.CounterOffset = 8;
    block.Put(user);
    PERF_COUNTER_DEFINITION busy = user;
    busy.CounterNameTitleIndex = 6;
    busy.CounterOffset = 16;
    block.Put(busy);

    uint64_t sum = 0;
    for (size_t i = 0; i <= idle.size(); ++i) {
      const bool total = i == idle.size();
      const std::wstring name = total ? L"_Total" : std::to_wstring(i);
      PERF_INSTANCE_DEFINITION instance{};
      instance.NameOffset = sizeof instance;
      instance.NameLength = static_cast<DWORD>((name.size() + 1) * 2);
      instance.ByteLength = sizeof instance + 16;
      block.Put(instance);
      std::vector<uint8_t> nameBytes(16, 0);
      std::memcpy(nameBytes.data(), name.c_str(), name.size() * 2);
      block.bytes_.insert(block.bytes_.end(), nameBytes.begin(), nameBytes.end());
      PERF_COUNTER_BLOCK counters{};
      counters.ByteLength = 24;
      block.Put(counters);
      block.Put(uint32_t{0});
      const uint64_t values[] = {0x1111, total ? sum : idle[i]};
      block.Put(values);
      if (!total) sum += idle[i];
    }
    auto* object = reinterpret_cast<PERF_OBJECT_TYPE*>(block.bytes_.data() + objectStart);
    object->TotalByteLength = static_cast<DWORD>(block.bytes_.size() - objectStart);
    reinterpret_cast<PERF_DATA_BLOCK*>(block.bytes_.data())->TotalByteLength = static_cast<DWORD>(block.bytes_.size());
    return block.bytes_;
  }

 private:
  template <class T>
  void Put(const T& value) {
    const auto* p = reinterpret_cast<const uint8_t*>(&value);
    bytes_.insert(bytes_.end(), p, p + sizeof value);
  }
  std::vector<uint8_t> bytes_;
};

// Hands out prepared readings in order, as the system would between two samples.
class Readings final : public CounterSource {
 public:
  struct Times {
    uint64_t idle, kernel, user;
  };
  Readings(std::deque<std::vector<uint8_t>> blocks, std::deque<Times> times, std::vector<DWORD>* asked)
      : blocks_(std::move(blocks)), times_(std::move(times)), asked_(asked) {}

  LONG ReadPerformanceData(uint8_t* buffer, DWORD& size) override {
    if (asked_) asked_->push_back(size);
    if (blocks_.empty()) return ERROR_FILE_NOT_FOUND;
    const std::vector<uint8_t>& block = blocks_.front();
    if (size < block.size()) return ERROR_MORE_DATA;
    std::memcpy(buffer, block.data(), block.size());
    size = static_cast<DWORD>(block.size());
    blocks_.pop_front();
    return ERROR_SUCCESS;
  }
  bool ReadSystemTimes(uint64_t& idle, uint64_t& kernel, uint64_t& user) override {
    if (times_.empty()) return false;
    idle = times_.front().idle;
    kernel = times_.front().kernel;
    user = times_.front().user;
    times_.pop_front();
    return true;
  }

 private:
  std::deque<std::vector<uint8_t>> blocks_;
  std::deque<Times> times_;
  std::vector<DWORD>* asked_;
};

TEST(CpuLoad, MeasuresAllProcessorsOfThePerformanceData) {
  // Two processors, 20 % and 80 % busy over one second, then both idle.
  CpuLoad load(std::make_unique<Readings>(
      std::deque<std::vector<uint8_t>>{PerfBlock::Make(10'000'000, {0, 0}),
                                       PerfBlock::Make(20'000'000, {8'000'000, 2'000'000}),
                                       PerfBlock::Make(30'000'000, {18'000'000, 12'000'000})},
      std::deque<Readings::Times>{}, nullptr));
  // The first question of a run takes a reading and has nothing to compare it with.
  EXPECT_DOUBLE_EQ(*load.Load(), 0.0);
  ASSERT_TRUE(load.Sample());
  EXPECT_DOUBLE_EQ(*load.Load(), 0.5);
  EXPECT_EQ(load.Percent(), 50);
  ASSERT_TRUE(load.Sample());
  EXPECT_DOUBLE_EQ(*load.Load(), 0.0);
  EXPECT_FALSE(load.UsesSystemTimes());
  // A failed reading keeps the last good one.
  EXPECT_FALSE(load.Sample());
  EXPECT_DOUBLE_EQ(*load.Load(), 0.0);
}

TEST(CpuLoad, GrowsItsBufferOnceForLargeData) {
  std::vector<DWORD> asked;
  const std::vector<uint8_t> first = PerfBlock::Make(10'000'000, {0}, 13'000),
                             second = PerfBlock::Make(20'000'000, {2'500'000}, 13'000);
  ASSERT_GT(first.size(), 12'288u);
  ASSERT_LE(first.size(), 16'384u);
  CpuLoad load(std::make_unique<Readings>(std::deque{first, second}, std::deque<Readings::Times>{}, &asked));
  ASSERT_TRUE(load.Sample());
  EXPECT_EQ(load.BufferSize(), 16'384u);
  EXPECT_THAT(asked, testing::ElementsAre(8192, 12288, 16384));
  ASSERT_TRUE(load.Sample());
  EXPECT_EQ(asked.back(), 16'384u);
  EXPECT_EQ(asked.size(), 4u);
  EXPECT_DOUBLE_EQ(*load.Load(), 0.75);
}

TEST(CpuLoad, FallsBackOnTheSystemTimesAndStaysWithinTheRange) {
  // No processor object in the data, as on systems whose performance data is empty.
  std::vector<uint8_t> empty(sizeof(PERF_DATA_BLOCK), 0);
  reinterpret_cast<PERF_DATA_BLOCK*>(empty.data())->HeaderLength = sizeof(PERF_DATA_BLOCK);
  EXPECT_EQ(ParseProcessorIdle(empty).Error(), error::NotFound);
  CpuLoad load(std::make_unique<Readings>(std::deque{empty},
                                          std::deque<Readings::Times>{{100, 400, 100},
                                                                      {300, 800, 200},   // 2/5 idle: 60 % busy
                                                                      {900, 1000, 250},  // idle beyond the total
                                                                      {900, 1000, 250}},
                                          nullptr));
  ASSERT_TRUE(load.Sample());
  EXPECT_TRUE(load.UsesSystemTimes());
  ASSERT_TRUE(load.Sample());
  EXPECT_DOUBLE_EQ(*load.Load(), 0.6);
  ASSERT_TRUE(load.Sample());
  EXPECT_DOUBLE_EQ(*load.Load(), 0.0);
  ASSERT_TRUE(load.Sample());
  EXPECT_DOUBLE_EQ(*load.Load(), 0.0);
}

// Wine's performance data answers "more data" whatever the size asked with.
class EndlessData final : public CounterSource {
 public:
  LONG ReadPerformanceData(uint8_t*, DWORD& size) override {
    largest = std::max(largest, size);
    ++asked;
    return ERROR_MORE_DATA;
  }
  bool ReadSystemTimes(uint64_t& idle, uint64_t& kernel, uint64_t& user) override {
    idle = 100 * calls;
    kernel = 200 * calls;
    user = 200 * calls;
    ++calls;
    return true;
  }
  DWORD largest = 0;
  int asked = 0;
  uint64_t calls = 1;
};

TEST(CpuLoad, BoundsItsBufferWhereTheDataNeverFits) {
  auto source = std::make_unique<EndlessData>();
  EndlessData& data = *source;
  CpuLoad load(std::move(source));
  ASSERT_TRUE(load.Sample());
  EXPECT_TRUE(load.UsesSystemTimes());
  EXPECT_EQ(load.BufferSize(), CpuLoad::kBufferLimit);
  EXPECT_EQ(data.largest, CpuLoad::kBufferLimit);
  // Once on the system times, the data is not asked for again.
  const int asked = data.asked;
  ASSERT_TRUE(load.Sample());
  EXPECT_EQ(data.asked, asked);
  EXPECT_DOUBLE_EQ(*load.Load(), 0.75);
}

TEST(CpuLoad, RefusesDataThatPointsOutsideItself) {
  const std::vector<uint8_t> whole = PerfBlock::Make(1, {5, 6});
  ASSERT_TRUE(ParseProcessorIdle(whole));
  EXPECT_EQ(ParseProcessorIdle(whole)->processors, 2u);
  EXPECT_EQ(ParseProcessorIdle(whole)->idle, 11u);
  for (size_t cut = 0; cut < whole.size(); cut += 7) {
    const auto parsed = ParseProcessorIdle(formats::ByteView(whole.data(), cut));
    EXPECT_FALSE(parsed) << cut;
  }
}

TEST(CpuLoad, ReadsThisSystem) {
  CpuLoad load;
  ASSERT_TRUE(load.Sample());
  // Some work for the processor, so that the figure has something to show.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  volatile uint64_t spin = 0;
  while (std::chrono::steady_clock::now() < end) spin = spin + 1;
  ASSERT_TRUE(load.Sample());
  const Result<double> busy = load.Load();
  ASSERT_TRUE(busy);
  EXPECT_GE(*busy, 0.0);
  EXPECT_LE(*busy, 1.0);
  EXPECT_GT(*busy, 0.0);
}

}  // namespace
}  // namespace platform
