// A repair backup shown as the registry text it holds.
#pragma once

#include "ui/controls.h"
#include "ui/form.h"

namespace corvand {

class Tfrmbackupview : public ui::Form {
 public:
  Tfrmbackupview(ui::Window* owner, std::wstring_view caption, std::wstring_view file);
  std::wstring Content() const { return mmBackup_.Text(); }

 private:
  ui::Edit mmBackup_;
  ui::Button btnok_;
};

}  // namespace corvand
