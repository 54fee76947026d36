// The small dialog that asks for one line: a file mask or a folder to exclude.
#pragma once

#include <optional>
#include <string>

#include "ui/form.h"

namespace geminor {

class TfrmTextPrompt : public ui::Form {
 public:
  TfrmTextPrompt(ui::Window& owner, std::wstring_view caption, std::wstring_view prompt);
  // The trimmed text when the user chose OK and typed something.
  std::optional<std::wstring> Ask();

  ui::Label lblPrompt;
  ui::Edit edText;
  ui::Button btnOk, btnCancel;
};

}  // namespace geminor
