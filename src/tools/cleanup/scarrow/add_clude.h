// Enters a folder, with wildcards if wished, for the folders never scanned or always cleaned.
#pragma once

#include "ui/form.h"

namespace scarrow {

class TfrmAddclude : public ui::Form {
 public:
  TfrmAddclude(ui::Window* owner, std::wstring_view caption);
  std::wstring Folder() const { return edtFolder_.Text(); }
  void SetFolder(std::wstring_view folder) { edtFolder_.SetText(folder); }
  void OkClick();

 private:
  ui::Label hint_;
  ui::Edit edtFolder_;
  ui::Button btnBrowse_, btnOk_, btnCancel_;
};

}  // namespace scarrow
