// What the three grids of the main window show of the found files: the files of the view, the folders they lie in
// and the types they have. Rows are indexes into the found list; texts are made only when a row is drawn.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "disk/found.h"
#include "ui/tree_grid_model.h"

namespace undelete {

using ui::RowId;

// The condition as a word: the last rule that holds wins.
std::wstring ConditionWord(int condition);
// The folder that a found entry lies in as the user reads it: "E:\docs\".
std::wstring DisplayFolder(const FoundFiles& files, size_t index);

enum ResultColumn { kColumnName, kColumnCondition, kColumnFolder, kColumnSize, kColumnType, kColumnWritten };

// The files of the view, each with a check box.
class ResultsModel final : public ui::ListModel {
 public:
  ResultsModel(const FoundFiles& files, const FoundView& view) : files_(files), view_(view) {}

  // Takes all of the view's files again, unticked; the order is that of the view until Sort.
  void Reload();
  // Takes the view's files from this position on, after the others.
  void Append(size_t fromPosition);
  size_t Count() override { return order_.size(); }
  RowId Child(RowId, size_t index) override { return order_[index]; }
  std::wstring Text(RowId row, int column) override;
  int Icon(RowId row) override;
  ui::Check CheckOf(RowId row) override { return checked_[row] ? ui::Check::kChecked : ui::Check::kUnchecked; }
  void SetCheck(RowId row, ui::Check state) override;
  void Sort(int column, bool ascending) override;

  void CheckAll(bool checked);
  size_t CheckedCount() const { return checkedCount_; }
  // The found-list indexes of the ticked rows, in the order shown.
  std::vector<size_t> CheckedEntries() const;
  size_t EntryOf(RowId row) const { return rows_[row]; }

 private:
  const std::wstring& TypeName(const std::wstring& name);
  const std::wstring& Folder(size_t index);

  const FoundFiles& files_;
  const FoundView& view_;
  // Found-list index of each row, and the rows in the order shown.
  std::vector<size_t> rows_;
  std::vector<RowId> order_;
  std::vector<bool> checked_;
  size_t checkedCount_ = 0;
  // By lower-case extension, and by folder entry: a few of each serve many rows.
  std::unordered_map<std::wstring, std::pair<std::wstring, int>> types_;
  std::unordered_map<size_t, std::wstring> folders_;
};

// The found folders as a tree, each drive's root at the top.
class FolderTreeModel final : public ui::TreeGridModel {
 public:
  explicit FolderTreeModel(const FoundFiles& files) : files_(files) {}
  void Clear();
  // A folder entry of the found list; its parent is added before it.
  void AddFolder(size_t index);
  // The found-list index of the folder of a row.
  size_t FolderOf(RowId row) const { return nodes_[row].entry; }

  size_t ChildCount(RowId parent) override { return ChildrenOf(parent).size(); }
  RowId Child(RowId parent, size_t index) override { return ChildrenOf(parent)[index]; }
  RowId Parent(RowId row) override { return nodes_[row].parent; }
  std::wstring Text(RowId row, int) override { return nodes_[row].name; }
  int Icon(RowId row) override;

 private:
  struct Node {
    std::wstring name;
    size_t entry;
    RowId parent;
    std::vector<RowId> children;
  };
  std::vector<RowId>& ChildrenOf(RowId parent) { return parent == ui::kNoRow ? roots_ : nodes_[parent].children; }

  const FoundFiles& files_;
  std::vector<Node> nodes_;
  std::vector<RowId> roots_;
  std::unordered_map<size_t, RowId> byEntry_;
  int folderIcon_ = -2, driveIcon_ = -2;
};

// One row per type of the files found, under a row for all of them.
class TypesModel final : public ui::TreeGridModel {
 public:
  static constexpr RowId kAllTypes = 0;
  explicit TypesModel(const FoundFiles& files) : files_(files) {}
  void Clear();
  void AddFile(size_t index);
  // The lower-case extension of a type row, with its dot.
  const std::wstring& Extension(RowId row) const { return types_[row - 1].extension; }

  size_t ChildCount(RowId parent) override;
  RowId Child(RowId parent, size_t index) override { return parent == ui::kNoRow ? kAllTypes : RowId(index + 1); }
  RowId Parent(RowId row) override { return row == kAllTypes ? ui::kNoRow : kAllTypes; }
  std::wstring Text(RowId row, int) override;
  int Icon(RowId row) override;

 private:
  struct Type {
    std::wstring extension, name;
    size_t count;
    int icon;
  };
  const FoundFiles& files_;
  std::vector<Type> types_;
  std::unordered_map<std::wstring, size_t> byExtension_;
  int allIcon_ = -2;
};

}  // namespace undelete
