// The four views of Orvane over the model: the folder tree, the extensions, the files of one extension and the
// largest files.
#pragma once

#include <string>
#include <vector>

#include "disk_model.h"
#include "ui/tree_grid.h"

namespace orvane {

// "A" for archive, "H" for hidden, "S" for system.
std::wstring AttributeText(DWORD attributes);
std::wstring DateText(uint32_t dosTime);

class FolderTree : public ui::TreeGridModel {
 public:
  enum Column { kName, kShare, kSize, kFiles, kFolders, kAttributes };
  struct Node {
    // The folder record, or for a file node the pseudo record of its folder.
    int32_t record;
    ui::RowId parent;
    int level;
    bool fileNode = false, made = false, removed = false;
    std::vector<ui::RowId> children;
    // A file node's own.
    std::wstring name;
    uint64_t size = 0;
    DWORD attributes = 0;
  };

  FolderTree(DiskModel& model, std::wstring pseudoName) : model_(model), pseudoName_(std::move(pseudoName)) {}
  void Clear();
  // One top node for folder record 0.
  void Show();
  const Node& NodeOf(ui::RowId row) const { return nodes_[row]; }
  // The full path of a node; the pseudo name for a pseudo record.
  std::wstring PathOf(ui::RowId row) const;
  bool IsPseudo(ui::RowId row) const;
  uint64_t SizeOf(ui::RowId row) const;
  // The node has gone from the disk: the records above it lose what it held, and the node leaves the tree.
  void Remove(ui::RowId row);
  // A file that went through another view leaves the tree too, where its folder is open; the model knows already.
  void ForgetFile(int32_t pseudo, std::wstring_view name);

  std::size_t ChildCount(ui::RowId parent) override;
  ui::RowId Child(ui::RowId parent, std::size_t index) override;
  ui::RowId Parent(ui::RowId row) override { return nodes_[row].parent; }
  bool HasChildren(ui::RowId row) override;
  void Expanding(ui::RowId row) override;
  std::wstring Text(ui::RowId row, int column) override;
  int Icon(ui::RowId row) override;
  void Sort(int column, bool ascending) override;
  // For the bar of the share column: 0 to 100, or -1 for none.
  double SharePercent(ui::RowId row) const;

  int folderIcon = -1, pseudoIcon = -1, topIcon = -1;

 private:
  void SortChildren(std::vector<ui::RowId>& children) const;
  int32_t Files(const Node& node) const;
  int32_t Folders(const Node& node) const;

  DiskModel& model_;
  std::wstring pseudoName_;
  std::vector<Node> nodes_;
  std::vector<ui::RowId> top_;
  std::vector<int> icons_;
  int sortColumn_ = -1;
  bool ascending_ = true;
};

class ExtensionList : public ui::ListModel {
 public:
  enum Column { kExtension, kShare, kSize, kFiles, kType };
  explicit ExtensionList(DiskModel& model) : model_(model) {}
  // The extensions that still have files.
  void Show();
  // Whether a row shows an extension whose files have all gone.
  bool ShowsEmpty() const;
  // The row of an extension (case ignored), or kNoRow.
  ui::RowId RowOf(std::wstring_view extension) const;
  void Clear() { order_.clear(); }
  const ExtensionRecord* At(ui::RowId row) const {
    return row < order_.size() ? &model_.extensions[order_[row]] : nullptr;
  }
  double SharePercent(ui::RowId row) const;

  size_t Count() override { return order_.size(); }
  std::wstring Text(ui::RowId row, int column) override;
  int Icon(ui::RowId row) override;
  void Sort(int column, bool ascending) override;

 private:
  DiskModel& model_;
  std::vector<size_t> order_;
  int sortColumn_ = -1;
  bool ascending_ = true;
};

// The files of one extension, or the largest files: rows are indexes of file records.
class FileList : public ui::ListModel {
 public:
  enum Column { kFile, kSize, kFolder, kDate, kAttributes };
  FileList(DiskModel& model, bool ownIcons) : model_(model), ownIcons_(ownIcons) {}
  void SetFiles(std::vector<size_t> files);
  void Clear() { files_.clear(); }
  size_t FileAt(ui::RowId row) const { return files_[row]; }
  // Drops the rows of files that went; returns whether any did.
  bool DropRemoved();
  // The files of an extension (case ignored) that are not removed.
  void ShowExtension(std::wstring_view extension);
  // The up to 100 largest files that are not removed; the model's files are sorted by size.
  void ShowLargest();

  size_t Count() override { return files_.size(); }
  std::wstring Text(ui::RowId row, int column) override;
  int Icon(ui::RowId row) override;
  void Sort(int column, bool ascending) override;

 private:
  DiskModel& model_;
  bool ownIcons_;
  std::vector<size_t> files_;
  int sortColumn_ = -1;
  bool ascending_ = true;
};

}  // namespace orvane
