#include "process_model.h"

#include <algorithm>
#include <cmath>

#include "formats/strings.h"
#include "platform/locale.h"
#include "texts.h"
#include "ui/message_box.h"

namespace dromil {
namespace {

std::wstring StartedText(uint64_t local) {
  FILETIME time{static_cast<DWORD>(local), static_cast<DWORD>(local >> 32)}, utc{};
  // The list keeps local time; the locale's formatter wants the time it converts itself.
  if (!::LocalFileTimeToFileTime(&time, &utc)) return {};
  return platform::LocalDateTimeText(utc).value_or(L"");
}

// Ascending order of two records by a column; the text columns compare without regard to case.
int Compare(const ProcessRecord& a, const ProcessRecord& b, int column, std::wstring_view thousands) {
  const auto order = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
  switch (column) {
    case kRating: return order(a.rating, b.rating);
    case kThreads: return order(a.threadCount, b.threadCount);
    case kCpu: return order(a.cpuPercent, b.cpuPercent);
    case kCpuTime: return order(a.cpuSeconds, b.cpuSeconds);
    case kMemory: return order(a.workingSet, b.workingSet);
    case kStarted: return order(a.startedLocal, b.startedLocal);
    default: return formats::CompareText(CellText(a, column, thousands), CellText(b, column, thousands));
  }
}

}  // namespace

std::wstring CellText(const ProcessRecord& record, int column, std::wstring_view thousands) {
  switch (column) {
    case kName: return record.displayName;
    case kRating: return {};
    case kPath: return record.imagePath;
    case kPriority: return ui::PlainText(foundation::Text(PriorityTextId(record.basePriority)));
    case kThreads: return std::to_wstring(record.threadCount);
    case kCpu: {
      wchar_t buffer[16];
      std::swprintf(buffer, std::size(buffer), L"%02d", static_cast<int>(std::nearbyint(record.cpuPercent)));
      return buffer;
    }
    case kCpuTime: return FormatCpuTime(record.cpuSeconds);
    case kMemory: return FormatMemoryKb(record.workingSet, thousands);
    case kCompany: return record.company;
    case kStarted: return StartedText(record.startedLocal);
    default: return {};
  }
}

void ProcessModel::SetList(ProcessListPtr list) {
  list_ = std::move(list);
  bySerial_.clear();
  for (size_t i = 0; i < list_->records.size(); ++i) bySerial_[list_->records[i].serial] = i;
  Order();
}

const ProcessRecord* ProcessModel::Record(ui::RowId row) const {
  const auto found = bySerial_.find(row);
  return found == bySerial_.end() ? nullptr : &list_->records[found->second];
}

const ProcessRecord* ProcessModel::ByProcessId(uint32_t processId) const {
  for (const ProcessRecord& record : list_->records) {
    if (record.processId == processId) return &record;
  }
  return nullptr;
}

std::wstring ProcessModel::Text(ui::RowId row, int column) {
  const ProcessRecord* record = Record(row);
  if (thousands_.empty()) thousands_ = platform::UserNumberSeparators().thousands;
  return record ? CellText(*record, column, thousands_) : std::wstring();
}

int ProcessModel::Icon(ui::RowId row) {
  const ProcessRecord* record = Record(row);
  return record ? record->iconIndex : -1;
}

void ProcessModel::Sort(int column, bool ascending) {
  sortColumn_ = column;
  ascending_ = ascending;
  Order();
}

void ProcessModel::Order() {
  order_.resize(list_->records.size());
  for (size_t i = 0; i < order_.size(); ++i) order_[i] = i;
  if (sortColumn_ < 0) return;
  if (thousands_.empty()) thousands_ = platform::UserNumberSeparators().thousands;
  std::stable_sort(order_.begin(), order_.end(), [&](size_t a, size_t b) {
    const int compared = Compare(list_->records[a], list_->records[b], sortColumn_, thousands_);
    return ascending_ ? compared < 0 : compared > 0;
  });
}

}  // namespace dromil
