// The list of running processes behind Dromil's window, and the pass that refreshes it about once a second. A pass
// works on its own copy and hands over a finished list, so the window never reads a record being written.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "formats/result.h"
#include "foundation/language.h"

namespace platform {
class CpuLoad;
}

namespace dromil {

// One entry of the system's process snapshot.
struct ProcessEntry {
  uint32_t processId = 0, parentProcessId = 0, threadCount = 0;
  int32_t basePriority = 8;
  // The snapshot's exe name: a full path on some systems, the file name on others.
  std::wstring exeName;
};

// What a pass asks of an open process.
struct ProcessFacts {
  bool opened = false;
  // Empty when its modules cannot be listed.
  std::wstring imagePath;
  // 100 ns units since 1601; 0 when unknown. Together with the id it tells a process from a later one that was
  // given the same id.
  uint64_t creationTime = 0, kernelTime = 0, userTime = 0;
  // Bytes; 64 bits, as a working set can exceed 4 GiB.
  uint64_t workingSet = 0;
};

// Facts of a program file that a pass reads once per process.
struct FileFacts {
  std::wstring description, company;
  int iconIndex = -1;
};

// What the list is read from; tests give a stand-in.
class ProcessSystem {
 public:
  virtual ~ProcessSystem() = default;
  virtual Result<std::vector<ProcessEntry>> Snapshot() = 0;
  // `withPath`: the program path is wanted too, which costs a module snapshot.
  virtual ProcessFacts Query(uint32_t processId, bool withPath) = 0;
  // The command line without the program part.
  virtual std::wstring Arguments(uint32_t processId) = 0;
  virtual FileFacts File(std::wstring_view path) = 0;
  virtual uint64_t Now() = 0;
  virtual uint64_t UptimeMilliseconds() = 0;
};
std::unique_ptr<ProcessSystem> SystemProcesses();

inline constexpr size_t kHistoryLength = 101;

struct ProcessRecord {
  // The row's name in the window: it stays the same while the process lives, and a later process never gets it.
  uint32_t serial = 0;
  uint32_t processId = 0, parentProcessId = 0, threadCount = 0;
  int32_t basePriority = 8;
  std::wstring displayName, imagePath, fileName, arguments, company, description, comment;
  uint64_t creationTime = 0, workingSet = 0, lastCpuTime = 0;
  // The time shown as started, 100 ns units since 1601 in local time.
  uint64_t startedLocal = 0;
  // The CPU time in whole seconds.
  uint64_t cpuSeconds = 0;
  double cpuPercent = 0, systemCpuPercent = 0;
  int iconIndex = -1;
  // -1 unknown, else 0 to 100.
  int rating = -1;
  // The last CPU shares, oldest first.
  std::vector<double> history;
  // Whether it could be opened at all; a process that could not shows CPU 0.
  bool opened = false;
};

// A finished list as a pass hands it over.
struct ProcessList {
  std::vector<ProcessRecord> records;
  // The load of all processors in percent, as last measured.
  double systemCpuPercent = 0;
  // False when the pass was stopped or failed before the end of the snapshot; then every process of the list
  // before it is still in it.
  bool complete = true;
};
using ProcessListPtr = std::shared_ptr<const ProcessList>;

// Display names by program file name: the first process of a program that a pass meets names it by its
// description, and the title of that process's window replaces that. Shared by the pass and the window's timer.
class DisplayNames {
 public:
  std::wstring NameOf(uint32_t processId, const std::wstring& fileName, const std::wstring& description);
  // For each name whose process owns a visible window with a title: that title. `titleOf` gives the titles of
  // the windows of a process id, or nothing.
  void TakeTitles(const std::function<std::optional<std::wstring>(uint32_t processId)>& titleOf);

 private:
  struct Name {
    std::wstring fileName, displayName;
    uint32_t processId;
  };
  std::mutex lock_;
  std::vector<Name> names_;
};

struct PassContext {
  ProcessSystem& system;
  // Null when there is no measurement; the shares are then 0.
  platform::CpuLoad* cpu;
  DisplayNames& names;
  // The rating of a new process by its program path.
  std::function<int(const std::wstring& path)> rating;
  // True on Windows 2000 and later, which tell the working set.
  bool workingSet = true;
};

// One refresh: the processes of a new snapshot, matched with those of `previous` by id, file name and creation
// time. Serials for new processes come from `nextSerial`.
ProcessList RefreshPass(const ProcessList& previous, PassContext& context, uint32_t& nextSerial,
                        std::stop_token stop = {});

// The texts of the list's columns.
foundation::TextId PriorityTextId(int32_t basePriority);
// "hh:mm:ss"; the hours go on counting past a day.
std::wstring FormatCpuTime(uint64_t seconds);
// Working set in KB with grouped thousands: "1,234,567 KB".
std::wstring FormatMemoryKb(uint64_t bytes, std::wstring_view thousands);
// The arguments of a command line: what follows a quoted program, with its leading blank, or what follows the
// first blank of an unquoted one.
std::wstring ArgumentsOf(std::wstring_view commandLine);
// The creation time as shown: local, or, for a process without one, the time the system started.
uint64_t StartedTime(uint64_t creationLocal, uint64_t now, uint64_t uptimeMilliseconds);

}  // namespace dromil
