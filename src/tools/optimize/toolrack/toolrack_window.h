// Toolrack's one window: a button and a line of explanation for each of Windows' own maintenance programs.
#pragma once

#include <array>

#include "platform/system.h"
#include "ui/form.h"
#include "windows_tools.h"

namespace toolrack {

class TfrmToolrack : public ui::Form {
 public:
  TfrmToolrack();

 private:
  struct ToolRow {
    WindowsTool tool;
    ui::Button button;
    ui::Label line;
  };
  void SetCaptions();
  void StartTool(WindowsTool tool);

  // For the whole run, as the tools live in the system folder that a 32-bit program would not otherwise see.
  platform::RedirectionOff redirection_;
  ui::Heading heading_;
  std::array<ToolRow, 5> rows_;
  ui::Button btnClose_;
};

}  // namespace toolrack
