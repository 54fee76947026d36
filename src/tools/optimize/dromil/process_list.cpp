#include "process_list.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "formats/strings.h"
#include "platform/cpu_load.h"
#include "platform/files.h"
#include "texts.h"

namespace dromil {
namespace {

constexpr uint64_t kTicksPerSecond = 10'000'000;
constexpr uint64_t kTicksPerDay = 86'400 * kTicksPerSecond;
constexpr const wchar_t* kIdleName = L"System Idle Process";

// The snapshot names the idle process "[System Process]" and the kernel "System"; neither has a module list.
std::wstring FallbackPath(const ProcessEntry& entry, const std::wstring& imagePath) {
  return formats::Trim(imagePath).size() < 4 ? entry.exeName : imagePath;
}

uint64_t ToLocal(uint64_t utc) {
  if (utc == 0) return 0;
  FILETIME from{static_cast<DWORD>(utc), static_cast<DWORD>(utc >> 32)}, to{};
  if (!::FileTimeToLocalFileTime(&from, &to)) return utc;
  return (static_cast<uint64_t>(to.dwHighDateTime) << 32) | to.dwLowDateTime;
}

ProcessRecord NewRecord(const ProcessEntry& entry, uint32_t serial) {
  ProcessRecord record;
  record.serial = serial;
  record.processId = entry.processId;
  record.fileName = platform::FileNameOf(entry.exeName);
  record.imagePath = entry.exeName;
  record.displayName = record.fileName;
  record.history.reserve(kHistoryLength);
  return record;
}

// The shares of one pass: each process's part of the CPU time that all of them used, scaled by the load of all
// processors, so that together they show what the processors did.
void ComputeShares(ProcessList& list, std::vector<bool>& seen, uint64_t totalDelta, platform::CpuLoad* cpu) {
  double load = 0;
  if (cpu) {
    Ignore(cpu->Sample());
    if (const Result<double> measured = cpu->Load()) load = std::clamp(*measured, 0.0, 1.0) * 100;
  }
  list.systemCpuPercent = load;
  for (size_t i = 0; i < list.records.size(); ++i) {
    if (!seen[i]) continue;
    ProcessRecord& record = list.records[i];
    record.cpuPercent = totalDelta > 0 ? load * record.cpuPercent / static_cast<double>(totalDelta) : 0;
    record.systemCpuPercent = load;
    if (record.processId == 0) record.cpuPercent = 100 - load;
    record.cpuPercent = std::clamp(record.cpuPercent, 0.0, 100.0);
    if (record.history.size() >= kHistoryLength) record.history.erase(record.history.begin());
    record.history.push_back(record.cpuPercent);
  }
}

}  // namespace

std::wstring DisplayNames::NameOf(uint32_t processId, const std::wstring& fileName, const std::wstring& description) {
  if (processId == 0) return kIdleName;
  const std::lock_guard hold(lock_);
  for (const Name& name : names_) {
    if (formats::SameText(name.fileName, fileName)) return name.displayName;
  }
  names_.push_back({fileName, description.empty() ? fileName : description, processId});
  return names_.back().displayName;
}

void DisplayNames::TakeTitles(const std::function<std::optional<std::wstring>(uint32_t processId)>& titleOf) {
  std::vector<uint32_t> ids;
  {
    const std::lock_guard hold(lock_);
    for (const Name& name : names_) ids.push_back(name.processId);
  }
  // The titles are read without the lock, as a hung window can keep GetWindowText waiting.
  std::vector<std::optional<std::wstring>> titles;
  for (const uint32_t id : ids) titles.push_back(titleOf(id));
  const std::lock_guard hold(lock_);
  for (size_t i = 0; i < ids.size() && i < names_.size(); ++i) {
    if (titles[i] && !titles[i]->empty()) names_[i].displayName = *titles[i];
  }
}

ProcessList RefreshPass(const ProcessList& previous, PassContext& context, uint32_t& nextSerial, std::stop_token stop) {
  ProcessList list;
  list.records = previous.records;
  list.systemCpuPercent = previous.systemCpuPercent;
  std::vector<bool> seen(list.records.size(), false);
  uint64_t totalDelta = 0;
  const uint64_t now = context.system.Now(), uptime = context.system.UptimeMilliseconds();

  const Result<std::vector<ProcessEntry>> snapshot = context.system.Snapshot();
  list.complete = static_cast<bool>(snapshot);
  if (snapshot) {
    for (const ProcessEntry& entry : *snapshot) {
      if (stop.stop_requested()) {
        list.complete = false;
        break;
      }
      const std::wstring fileName = platform::FileNameOf(entry.exeName);
      size_t index = list.records.size();
      for (size_t i = 0; i < list.records.size(); ++i) {
        const ProcessRecord& record = list.records[i];
        if (!seen[i] && record.processId == entry.processId && formats::SameText(record.fileName, fileName)) {
          index = i;
          break;
        }
      }
      bool isNew = index == list.records.size();
      ProcessFacts facts = context.system.Query(entry.processId, isNew);
      // The same id and file name, but started at another time: the process ended and a new one took its id.
      if (!isNew && facts.creationTime != 0 && list.records[index].creationTime != 0 &&
          facts.creationTime != list.records[index].creationTime) {
        isNew = true;
        index = list.records.size();
        facts = context.system.Query(entry.processId, true);
      }
      if (isNew) {
        list.records.push_back(NewRecord(entry, nextSerial++));
        seen.push_back(false);
      }
      ProcessRecord& record = list.records[index];
      if (isNew) {
        record.imagePath = FallbackPath(entry, facts.imagePath);
        record.arguments = context.system.Arguments(entry.processId);
        const FileFacts file = context.system.File(record.imagePath);
        record.company = file.company;
        record.description = file.description;
        record.iconIndex = file.iconIndex;
        if (context.rating) record.rating = context.rating(record.imagePath);
        record.creationTime = facts.creationTime;
      }
      record.opened = facts.opened;
      record.threadCount = entry.threadCount;
      record.parentProcessId = entry.parentProcessId;
      record.basePriority = entry.basePriority;
      if (facts.opened) {
        if (context.workingSet) record.workingSet = facts.workingSet;
        const uint64_t cpu = facts.kernelTime + facts.userTime;
        record.cpuPercent = cpu > record.lastCpuTime ? static_cast<double>(cpu - record.lastCpuTime) : 0;
        // The first pass of a process has no earlier time to measure from; its share starts with the next one.
        if (isNew) record.cpuPercent = 0;
        record.lastCpuTime = cpu;
        record.cpuSeconds = (cpu + kTicksPerSecond / 2) / kTicksPerSecond;
        totalDelta += static_cast<uint64_t>(record.cpuPercent);
        record.startedLocal = StartedTime(ToLocal(facts.creationTime), now, uptime);
      } else {
        record.cpuPercent = 0;
        record.lastCpuTime = 0;
        record.startedLocal = StartedTime(0, now, uptime);
      }
      record.displayName = context.names.NameOf(record.processId, record.fileName, record.description);
      seen[index] = true;
    }
  }
  ComputeShares(list, seen, totalDelta, context.cpu);
  // Only a pass that saw the whole snapshot knows which processes have ended.
  if (list.complete) {
    size_t kept = 0;
    for (size_t i = 0; i < list.records.size(); ++i) {
      if (seen[i]) {
        if (kept != i) list.records[kept] = std::move(list.records[i]);
        ++kept;
      }
    }
    list.records.resize(kept);
  }
  return list;
}

foundation::TextId PriorityTextId(int32_t basePriority) {
  switch (basePriority) {
    case 4: return text::PriorityLow;
    case 6: return text::PriorityBelowNormal;
    case 10: return text::PriorityAboveNormal;
    case 13: return text::PriorityHigh;
    case 24: return text::PriorityRealtime;
    default: return text::PriorityNormal;
  }
}

std::wstring FormatCpuTime(uint64_t seconds) {
  wchar_t buffer[40];
  std::swprintf(buffer, std::size(buffer), L"%02llu:%02llu:%02llu", static_cast<unsigned long long>(seconds / 3600),
                static_cast<unsigned long long>(seconds / 60 % 60), static_cast<unsigned long long>(seconds % 60));
  return buffer;
}

std::wstring FormatMemoryKb(uint64_t bytes, std::wstring_view thousands) {
  const std::wstring digits = std::to_wstring(bytes / 1024);
  std::wstring grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += thousands;
    grouped += digits[i];
  }
  return grouped + L" KB";
}

std::wstring ArgumentsOf(std::wstring_view commandLine) {
  if (commandLine.empty()) return {};
  if (commandLine.front() == L'"') {
    const size_t close = commandLine.find(L'"', 1);
    return close == std::wstring_view::npos ? std::wstring() : std::wstring(commandLine.substr(close + 1));
  }
  const size_t blank = commandLine.find(L' ');
  return blank == std::wstring_view::npos ? std::wstring() : std::wstring(commandLine.substr(blank + 1));
}

uint64_t StartedTime(uint64_t creationLocal, uint64_t now, uint64_t uptimeMilliseconds) {
  if (creationLocal + 3600 * kTicksPerDay >= now) return creationLocal;
  const uint64_t uptime = uptimeMilliseconds * 10'000;
  return now > uptime ? now - uptime : 0;
}

}  // namespace dromil
