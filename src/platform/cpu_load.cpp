#include "platform/cpu_load.h"

#include <winperf.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "formats/bytes.h"

namespace platform {
namespace {

constexpr DWORD kProcessorObject = 238, kProcessorTimeCounter = 6;
constexpr size_t kFirstBufferSize = 8192, kBufferStep = 4096;

uint64_t FileTimeValue(const FILETIME& time) {
  return static_cast<uint64_t>(time.dwHighDateTime) << 32 | time.dwLowDateTime;
}

class SystemSource final : public CounterSource {
 public:
  SystemSource() {
    // GetSystemTimes came with a service pack of XP, the oldest system that the suite runs on.
    if (const HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll")) {
      getSystemTimes_ =
          reinterpret_cast<GetSystemTimesCall>(reinterpret_cast<void*>(::GetProcAddress(kernel, "GetSystemTimes")));
    }
  }
  ~SystemSource() override {
    // The performance data keeps the counters' libraries loaded until its key is closed.
    if (read_) ::RegCloseKey(HKEY_PERFORMANCE_DATA);
  }

  LONG ReadPerformanceData(uint8_t* buffer, DWORD& size) override {
    read_ = true;
    return ::RegQueryValueExW(HKEY_PERFORMANCE_DATA, L"238", nullptr, nullptr, buffer, &size);
  }
  bool ReadSystemTimes(uint64_t& idle, uint64_t& kernel, uint64_t& user) override {
    FILETIME idleTime, kernelTime, userTime;
    if (!getSystemTimes_ || !getSystemTimes_(&idleTime, &kernelTime, &userTime)) return false;
    idle = FileTimeValue(idleTime);
    kernel = FileTimeValue(kernelTime);
    user = FileTimeValue(userTime);
    return true;
  }

 private:
  using GetSystemTimesCall = BOOL(WINAPI*)(FILETIME*, FILETIME*, FILETIME*);
  GetSystemTimesCall getSystemTimes_ = nullptr;
  bool read_ = false;
};

// A field of a structure at `base`, read through the bounds-checked reader.
uint64_t Field(formats::ByteReader& reader, uint64_t base, size_t offset, size_t size) {
  return reader.Seek(base + offset).Number(size);
}
#define FIELD(reader, base, type, member) \
  Field(reader, base, offsetof(type, member), sizeof(static_cast<type*>(nullptr)->member))

bool IsTotalInstance(formats::ByteReader& reader, uint64_t instance) {
  static constexpr std::wstring_view kTotal = L"_Total";
  const uint64_t offset = FIELD(reader, instance, PERF_INSTANCE_DEFINITION, NameOffset);
  const uint64_t length = FIELD(reader, instance, PERF_INSTANCE_DEFINITION, NameLength);
  // The length counts the closing zero.
  if (length != (kTotal.size() + 1) * 2) return false;
  reader.Seek(instance + offset);
  for (const wchar_t c : kTotal) {
    if (reader.U16() != c) return false;
  }
  return reader.Ok();
}

}  // namespace

std::unique_ptr<CounterSource> SystemCounters() { return std::make_unique<SystemSource>(); }

Result<ProcessorIdle> ParseProcessorIdle(formats::ByteView block) {
  formats::ByteReader reader(block);
  ProcessorIdle result;
  result.time = FIELD(reader, 0, PERF_DATA_BLOCK, PerfTime100nSec);
  const uint64_t headerLength = FIELD(reader, 0, PERF_DATA_BLOCK, HeaderLength);
  const uint64_t objects = FIELD(reader, 0, PERF_DATA_BLOCK, NumObjectTypes);
  if (!reader.Ok()) return error::InvalidData;

  uint64_t object = headerLength;
  bool found = false;
  for (uint64_t i = 0; i < objects && !found; ++i) {
    if (FIELD(reader, object, PERF_OBJECT_TYPE, ObjectNameTitleIndex) == kProcessorObject) {
      found = true;
    } else {
      const uint64_t length = FIELD(reader, object, PERF_OBJECT_TYPE, TotalByteLength);
      if (length == 0) break;
      object += length;
    }
    if (!reader.Ok()) return error::InvalidData;
  }
  if (!found) return error::NotFound;

  const uint64_t counters = FIELD(reader, object, PERF_OBJECT_TYPE, NumCounters);
  uint64_t definition = object + FIELD(reader, object, PERF_OBJECT_TYPE, HeaderLength);
  std::optional<uint64_t> counterOffset;
  for (uint64_t i = 0; i < counters && !counterOffset && reader.Ok(); ++i) {
    if (FIELD(reader, definition, PERF_COUNTER_DEFINITION, CounterNameTitleIndex) == kProcessorTimeCounter) {
      counterOffset = FIELD(reader, definition, PERF_COUNTER_DEFINITION, CounterOffset);
    } else {
      const uint64_t length = FIELD(reader, definition, PERF_COUNTER_DEFINITION, ByteLength);
      if (length == 0) break;
      definition += length;
    }
  }
  if (!reader.Ok()) return error::InvalidData;
  if (!counterOffset) return error::NotFound;

  const int32_t instances = static_cast<int32_t>(FIELD(reader, object, PERF_OBJECT_TYPE, NumInstances));
  uint64_t instance = object + FIELD(reader, object, PERF_OBJECT_TYPE, DefinitionLength);
  if (instances == PERF_NO_INSTANCES) {
    result.idle = reader.Seek(instance + *counterOffset).U64();
    result.processors = 1;
    return reader.Ok() ? Result<ProcessorIdle>(result) : error::InvalidData;
  }
  for (int32_t i = 0; i < instances; ++i) {
    const uint64_t counterBlock = instance + FIELD(reader, instance, PERF_INSTANCE_DEFINITION, ByteLength);
    const bool total = IsTotalInstance(reader, instance);
    const uint64_t idle = reader.Seek(counterBlock + *counterOffset).U64();
    const uint64_t blockLength = FIELD(reader, counterBlock, PERF_COUNTER_BLOCK, ByteLength);
    if (!reader.Ok() || blockLength == 0) return error::InvalidData;
    if (!total) {
      result.idle += idle;
      ++result.processors;
    }
    instance = counterBlock + blockLength;
  }
  if (result.processors == 0) return error::NotFound;
  return result;
}

#undef FIELD

CpuLoad::CpuLoad(std::unique_ptr<CounterSource> source) : source_(std::move(source)), buffer_(kFirstBufferSize, 0) {}

Result<CpuLoad::Reading> CpuLoad::ReadPerformanceData() {
  for (;;) {
    DWORD size = static_cast<DWORD>(buffer_.size());
    const LONG code = source_->ReadPerformanceData(buffer_.data(), size);
    if (code == ERROR_MORE_DATA) {
      if (buffer_.size() + kBufferStep > kBufferLimit) return Status(static_cast<uint32_t>(code));
      buffer_.resize(buffer_.size() + kBufferStep, 0);
      continue;
    }
    if (code != ERROR_SUCCESS) return Status(static_cast<uint32_t>(code));
    const auto idle = ParseProcessorIdle(formats::ByteView(buffer_.data(), std::min<size_t>(size, buffer_.size())));
    if (!idle) return idle.Error();
    // Each processor's idle time runs with the clock, so the clock counts once for each of them.
    return Reading{idle->idle, idle->time * idle->processors, idle->processors};
  }
}

Result<CpuLoad::Reading> CpuLoad::ReadSystemTimes() {
  uint64_t idle = 0, kernel = 0, user = 0;
  if (!source_->ReadSystemTimes(idle, kernel, user)) return error::NotSupported;
  return Reading{idle, kernel + user, 1};
}

Status CpuLoad::Sample() {
  Result<Reading> reading = error::NotFound;
  if (!systemTimes_) {
    reading = ReadPerformanceData();
    // Some systems keep no processor object in their performance data, or none at all; their times are the same
    // figures, summed over all processors. Once the data has served, a failure only keeps the last reading.
    if (!reading && !sampled_) systemTimes_ = true;
  }
  if (systemTimes_) reading = ReadSystemTimes();
  if (!reading) return reading.Error();
  previous_ = current_;
  current_ = *reading;
  // A first reading, or one after the number of processors changed, has nothing to compare with.
  if (!sampled_ || previous_.processors != current_.processors) previous_ = current_;
  sampled_ = true;
  return {};
}

Result<double> CpuLoad::Load() {
  if (!sampled_) {
    if (const Status status = Sample(); !status) return status;
  }
  if (current_.total <= previous_.total) return 0.0;
  const double idle = static_cast<double>(current_.idle - std::min(current_.idle, previous_.idle));
  const double busy = 1.0 - idle / static_cast<double>(current_.total - previous_.total);
  return std::clamp(busy, 0.0, 1.0);
}

int CpuLoad::Percent() {
  const Result<double> load = Load();
  return load ? static_cast<int>(std::nearbyint(*load * 100)) : 0;
}

}  // namespace platform
