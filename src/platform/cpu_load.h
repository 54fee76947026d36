// How busy the processors are between two readings: from the system's performance data where it has a processor
// object, and from the system's idle, kernel and user times where it has none.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "formats/bytes.h"
#include "formats/result.h"
#include "platform/win.h"

namespace platform {

// Where the readings come from; tests give stand-ins.
class CounterSource {
 public:
  virtual ~CounterSource() = default;
  // The performance data of the processor object, as RegQueryValueExW gives it: ERROR_MORE_DATA when `size` bytes
  // are too few, which leaves the buffer's content undefined.
  virtual LONG ReadPerformanceData(uint8_t* buffer, DWORD& size) = 0;
  // Idle, kernel (which holds the idle time) and user time of all processors together, in 100 ns units; false
  // when the system cannot tell.
  virtual bool ReadSystemTimes(uint64_t& idle, uint64_t& kernel, uint64_t& user) = 0;
};
std::unique_ptr<CounterSource> SystemCounters();

// What one reading of the performance data holds: the idle time of all processors together, the number of
// processors it counts, and the clock of the counter.
struct ProcessorIdle {
  uint64_t idle = 0, time = 0;
  uint32_t processors = 0;
};
// Reads the processor object (238) and its processor-time counter (6) from a performance data block. The total
// instance is left out, as it repeats the others. NotFound when the block has no such object or counter; a block
// that ends early or points outside itself is InvalidData.
Result<ProcessorIdle> ParseProcessorIdle(formats::ByteView block);

class CpuLoad {
 public:
  explicit CpuLoad(std::unique_ptr<CounterSource> source = SystemCounters());

  // Takes a reading. A failure keeps the last good one.
  Status Sample();
  // The busy share of all processors between the last two readings, from 0 to 1. The first call of a run takes
  // a reading and gives 0.
  Result<double> Load();
  // The busy share in percent, rounded; 0 when it cannot be measured. For windows that show it once a tick.
  int Percent();

  // Grows in steps of 4,096 bytes from 8,192 and never shrinks, so that steady sampling allocates nothing. It
  // stops at 1 MiB: Wine answers "more data" to every size, and the readings then come from the system times.
  size_t BufferSize() const { return buffer_.size(); }
  static constexpr size_t kBufferLimit = size_t{1} << 20;
  // Whether the readings come from the system times, as the performance data has no processor object.
  bool UsesSystemTimes() const { return systemTimes_; }

 private:
  struct Reading {
    uint64_t idle = 0, total = 0;
    uint32_t processors = 0;
  };
  Result<Reading> ReadPerformanceData();
  Result<Reading> ReadSystemTimes();

  std::unique_ptr<CounterSource> source_;
  std::vector<uint8_t> buffer_;
  bool systemTimes_ = false, sampled_ = false;
  Reading current_, previous_;
};

}  // namespace platform
