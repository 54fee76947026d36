#include "toolrack_window.h"

#include <algorithm>

#include "foundation/globals.h"
#include "foundation/texts.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "texts.h"
#include "ui/message_box.h"

namespace toolrack {
namespace {

struct ToolTexts {
  foundation::TextId button, line;
};
constexpr ToolTexts kTexts[] = {
    {text::CheckDisk, text::CheckDiskLine},         {text::Defragmenter, text::DefragmenterLine},
    {text::SystemRestore, text::SystemRestoreLine}, {text::FileChecker, text::FileCheckerLine},
    {text::WindowsBackup, text::WindowsBackupLine},
};

}  // namespace

TfrmToolrack::TfrmToolrack()
    : ui::Form(nullptr, foundation::Text(text::Toolrack), Kind::kMain, false),
      heading_(*this, ui::ProgramIcon(32), {}, {}),
      rows_{{{WindowsTool::kCheckDisk, ui::Button(*this), ui::Label(*this, {}, 300)},
             {WindowsTool::kDefragmenter, ui::Button(*this), ui::Label(*this, {}, 300)},
             {WindowsTool::kSystemRestore, ui::Button(*this), ui::Label(*this, {}, 300)},
             {WindowsTool::kFileChecker, ui::Button(*this), ui::Label(*this, {}, 300)},
             {WindowsTool::kBackup, ui::Button(*this), ui::Label(*this, {}, 300)}}},
      btnClose_(*this) {
  SetCaptions();
  for (ToolRow& row : rows_) row.button.OnClick = [this, tool = row.tool] { StartTool(tool); };
  btnClose_.OnClick = [this] { Close(); };
  SetCancelButton(btnClose_);

  // The buttons share one width, so that their lines start in one column.
  long width = 0;
  for (const ToolRow& row : rows_) width = std::max(width, row.button.Preferred().cx);
  std::vector<ui::Item> items = {heading_.Layout(), ui::Space{4}};
  for (ToolRow& row : rows_) {
    row.button.minimumWidth = width;
    items.push_back(ui::Row({row.button, ui::Stretch(row.line)}, 12));
  }
  items.push_back(ui::Space{4});
  items.push_back(ui::Row({ui::Gap{}, btnClose_}));
  SetLayout(ui::Column(std::move(items), 9));
  FitToContent(480);
}

void TfrmToolrack::SetCaptions() {
  SetText(ui::PlainText(foundation::Text(text::Toolrack)));
  heading_.SetTexts(foundation::Text(text::Toolrack), foundation::Text(text::ToolrackLine));
  for (size_t i = 0; i < rows_.size(); ++i) {
    rows_[i].button.SetText(foundation::Text(kTexts[i].button));
    rows_[i].line.SetText(foundation::Text(kTexts[i].line));
  }
  btnClose_.SetText(foundation::Text(text::Close));
}

void TfrmToolrack::StartTool(WindowsTool tool) {
  const foundation::GlobalVars& globals = foundation::Globals();
  // The disk checker is the one tool that must be found in the view that 32-bit programs have.
  if (tool == WindowsTool::kCheckDisk) redirection_.Revert();
  const ToolStart start = ToolFor(tool, globals.osMajor, globals.systemDir, globals.windowsDir);
  const auto restoreRedirection = [&] {
    if (tool == WindowsTool::kCheckDisk) redirection_.Disable();
  };
  if (!platform::FileExists(start.program)) {
    ui::MessageBox(Handle(), foundation::Text(text::ToolMissing), foundation::Text(text::Warning), MB_ICONWARNING);
    restoreRedirection();
    return;
  }
  Status started;
  if (start.wait) {
    Show(false);
    const auto ended = platform::RunAndWait(
        {.file = start.program, .parameters = start.parameters, .verb = start.elevate ? L"runas" : L""});
    started = ended ? Status() : ended.Error();
    Show(true);
    ::SetForegroundWindow(Handle());
  } else {
    const auto run = platform::ShellRun({.file = start.program,
                                         .parameters = start.parameters,
                                         .verb = start.elevate ? L"runas" : L"open",
                                         .owner = Handle()});
    started = run ? Status() : run.Error();
  }
  restoreRedirection();
  if (started == error::Cancelled) {
    ui::MessageBox(Handle(), foundation::Text(text::ElevationRefused, start.program), foundation::Text(text::Warning),
                   MB_ICONWARNING);
  } else if (!started) {
    ui::MessageBox(Handle(), foundation::Text(text::ToolNotStarted, start.program), foundation::Text(text::Error),
                   MB_ICONERROR);
  }
}

}  // namespace toolrack
