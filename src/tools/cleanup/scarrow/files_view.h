// The files of one group, each with a check box, and the details of the selected one.
#pragma once

#include "disk_junk.h"
#include "ui/form.h"
#include "ui/tree_grid.h"

namespace scarrow {

class Tfrmmain : public ui::Form {
 public:
  Tfrmmain(ui::Window* owner, std::vector<JunkFile>& files, std::wstring_view title);

  int64_t CheckedCount() const { return checkedCount_; }
  int64_t CheckedSize() const { return checkedSize_; }
  void SetViewChecked(size_t row, bool checked) { files_.files[row].viewChecked = checked; }
  void btnOkClick();
  void Select(size_t row) { vtreeFiles_.Select(static_cast<ui::RowId>(row)); }

 private:
  struct FileList : ui::ListModel {
    std::vector<JunkFile>& files;
    explicit FileList(std::vector<JunkFile>& list) : files(list) {}
    size_t Count() override { return files.size(); }
    std::wstring Text(ui::RowId row, int column) override;
    int Icon(ui::RowId row) override;
    ui::Check CheckOf(ui::RowId row) override {
      return files[row].viewChecked ? ui::Check::kChecked : ui::Check::kUnchecked;
    }
    void SetCheck(ui::RowId row, ui::Check state) override { files[row].viewChecked = state == ui::Check::kChecked; }
  };
  void vtreeFilesChange();
  const JunkFile* Current() const;

  FileList files_;
  int64_t checkedCount_ = 0, checkedSize_ = 0;
  ui::Label lblTitle_;
  ui::TreeGrid vtreeFiles_;
  ui::GroupBox gbDetails_;
  ui::Picture icon_;
  ui::Label lblname_, lbltype_, lblsize_, lblcreate_, lblmodify_, lblaccess_;
  ui::Action actchkall_, actchknone_, actchkinvert_, actopen_, actopenwith_, actfolder_, actproperties_;
  ui::Menu popup_;
  ui::Button btnOpen_, btnOpenWith_, btnFolder_, btnProperties_, btnOk_, btnCancel_;
};

// "0 KB" for nothing, else the kilobytes begun, with grouped thousands.
std::wstring Kilobytes(int64_t size);
// The file's creation (1), last-write (2) or last-access (3) time as the user writes it, to even seconds; empty
// when the file is not found.
std::wstring FileTimeText(std::wstring_view path, int which);

}  // namespace scarrow
