// Hollin's window: the empty folders as a tree, to delete, exclude from later searches, or open.
#pragma once

#include "empty_folders.h"
#include "ui/form.h"
#include "ui/status_bar.h"
#include "ui/tree_grid.h"

namespace hollin {

class Tfrmmain : public ui::Form {
 public:
  // `folder`, from the command line, is searched by the first scan dialog; without `scanAtStart` the window waits
  // for its Scan action.
  explicit Tfrmmain(std::wstring folder = {}, bool scanAtStart = true);

  std::vector<EmptyFolder>& Records() { return tree_.records; }
  void Rebuild();
  size_t ShownCount() const { return tree_.shown.size(); }
  void actScanExecute();
  void actdeleteExecute();
  void actExcludeitExecute();
  void actrestoreExecute();
  void actignoreExecute();
  // The shell's deletion; tests put their own in.
  std::function<Status(const std::wstring&)> recycle;

 private:
  struct FolderTree : ui::TreeGridModel {
    std::vector<EmptyFolder> records;
    // The records shown, with each one's parent among them and its children.
    std::vector<size_t> shown;
    std::vector<ui::RowId> parents;
    std::vector<std::vector<ui::RowId>> children;
    std::vector<ui::RowId> tops;
    void Build();
    std::size_t ChildCount(ui::RowId parent) override {
      return parent == ui::kNoRow ? tops.size() : children[parent].size();
    }
    ui::RowId Child(ui::RowId parent, std::size_t index) override {
      return parent == ui::kNoRow ? tops[index] : children[parent][index];
    }
    ui::RowId Parent(ui::RowId row) override { return parents[row]; }
    std::wstring Text(ui::RowId row, int) override { return records[shown[row]].path; }
    int Icon(ui::RowId row) override { return records[shown[row]].iconIndex; }
    ui::Check CheckOf(ui::RowId row) override {
      return records[shown[row]].checked ? ui::Check::kChecked : ui::Check::kUnchecked;
    }
    void SetCheck(ui::RowId row, ui::Check state) override {
      // A parent whose children differ is not itself chosen: deleting it would take the unticked ones along.
      records[shown[row]].checked = state == ui::Check::kChecked;
    }
  };
  bool AnyChecked() const;
  void Each(const std::function<void(EmptyFolder&)>& change);

  std::wstring startFolder_;
  FolderTree tree_;
  ui::Heading heading_;
  ui::TreeGrid vtree_;
  ui::StatusBar status_;
  ui::Action actScan_, actdelete_, actExcludeit_, actexplore_, actchkall_, actchknone_, actchkinvert_, actrestore_,
      actignore_, acthelp_, actexit_;
  ui::Menu popup_;
  ui::Button btnScan_, btnIgnore_, btnRestore_, btnHelp_, btnExclude_, btnDelete_, btnExit_;
};

}  // namespace hollin
