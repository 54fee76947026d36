// The process list as the tree-grid asks for it: rows by their serial, in the order of the sorted column.
#pragma once

#include <unordered_map>
#include <vector>

#include "process_list.h"
#include "ui/tree_grid_model.h"

namespace dromil {

enum Column : int {
  kName,
  kRating,
  kPath,
  kPriority,
  kThreads,
  kCpu,
  kCpuTime,
  kMemory,
  kCompany,
  kStarted,
};

class ProcessModel : public ui::TreeGridModel {
 public:
  // Takes a finished list and puts it in the order of the sorted column.
  void SetList(ProcessListPtr list);
  const ProcessList& List() const { return *list_; }
  ProcessListPtr Shared() const { return list_; }
  // Null when the row has gone.
  const ProcessRecord* Record(ui::RowId row) const;
  const ProcessRecord* ByProcessId(uint32_t processId) const;

  std::size_t ChildCount(ui::RowId parent) override { return parent == ui::kNoRow ? order_.size() : 0; }
  ui::RowId Child(ui::RowId, std::size_t index) override { return list_->records[order_[index]].serial; }
  ui::RowId Parent(ui::RowId) override { return ui::kNoRow; }
  bool HasChildren(ui::RowId) override { return false; }
  std::wstring Text(ui::RowId row, int column) override;
  int Icon(ui::RowId row) override;
  void Sort(int column, bool ascending) override;

 private:
  void Order();

  ProcessListPtr list_ = std::make_shared<ProcessList>();
  std::vector<size_t> order_;
  std::unordered_map<uint32_t, size_t> bySerial_;
  int sortColumn_ = -1;
  bool ascending_ = true;
  std::wstring thousands_;
};

// The text of a cell, as shown and as the text columns sort.
std::wstring CellText(const ProcessRecord& record, int column, std::wstring_view thousands);

}  // namespace dromil
