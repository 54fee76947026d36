#include "select_dialog.h"

#include "foundation/language.h"
#include "foundation/tool_services.h"
#include "platform/error.h"
#include "platform/files.h"
#include "texts.h"
#include "ui/message_box.h"

namespace orvane {
namespace {

// A text without arguments, whose "&" marks its access key.
std::wstring T(foundation::TextId id) { return ui::PlainText(foundation::Text(id)); }

}  // namespace

TfrmSelectFolder::TfrmSelectFolder(ui::Window* owner)
    : ui::Form(owner, T(text::SelectCaption), Kind::kDialog, true),
      heading(*this, ui::ProgramIcon(32), T(text::SelectCaption), T(text::SelectLine), 440),
      rbAll(*this, T(text::AllLocalDrives), true),
      rbIndividual(*this, T(text::IndividualDrives), false),
      rbFolder(*this, T(text::AFolder), false),
      ctDrives(*this, dialogs::DrivePicker::Style::kGigabytesWithBar,
               {T(text::Name), T(text::TotalColumn), T(text::FreeColumn), T(text::Used)}),
      edFolder(*this, ui::Edit::kLine, 300),
      btnBrowse(*this, T(text::Browse)),
      lblProblem(*this, {}, 440),
      rule(*this),
      btnOk(*this),
      btnCancel(*this, T(text::Cancel)),
      actOk(T(text::Ok)),
      choice_(LoadScanChoice()) {
  ctDrives.grid.SetEmptyText(T(text::NoDrives));
  if (const Status listed = ctDrives.Load(); !listed) {
    lblProblem.SetText(foundation::Text(text::DriveListFailed, platform::ErrorText(listed)));
  }
  PreselectDrives();
  rbAll.SetChecked(choice_.selection == Selection::kAllDrives);
  rbIndividual.SetChecked(choice_.selection == Selection::kIndividualDrives);
  rbFolder.SetChecked(choice_.selection == Selection::kFolder);
  edFolder.SetText(choice_.folder);
  ctDrives.OnChange = [this] {
    rbAll.SetChecked(false);
    rbFolder.SetChecked(false);
    rbIndividual.SetChecked(true);
    UpdateActions();
  };
  edFolder.OnChange = [this] { UpdateActions(); };
  btnBrowse.OnClick = [this] {
    const std::wstring folder =
        formats::Trim(foundation::BrowseForFolder(Handle(), T(text::ChooseFolder), edFolder.Text(), true));
    if (!folder.empty()) {
      edFolder.SetText(folder);
      rbAll.SetChecked(false);
      rbIndividual.SetChecked(false);
      rbFolder.SetChecked(true);
    }
    UpdateActions();
  };
  actOk.EnabledWhile([this] { return CanScan(); });
  actOk.OnExecute([this] { Accept(); });
  AddAction(actOk);
  btnOk.SetAction(actOk);
  btnCancel.modalResult = IDCANCEL;
  SetDefaultButton(btnOk);
  SetCancelButton(btnCancel);
  OnHelp([this] { foundation::ShowHelp(Handle(), foundation::help_page::kOrvane); });
  const long width = std::max(btnOk.Preferred().cx, btnCancel.Preferred().cx);
  btnOk.minimumWidth = btnCancel.minimumWidth = width;
  SetLayout(ui::Column(
      {heading.Layout(), rbAll, rbIndividual, ui::Stretch(ctDrives.grid), rbFolder,
       ui::Row({ui::Stretch(edFolder), btnBrowse}), lblProblem, rule, ui::Row({ui::Gap{}, btnOk, btnCancel})},
      7));
  FitToContent(520, 400);
}

void TfrmSelectFolder::SetDrives(std::vector<dialogs::DriveInfo> drives) {
  ctDrives.SetDrives(std::move(drives));
  lblProblem.SetText({});
  PreselectDrives();
}

void TfrmSelectFolder::PreselectDrives() {
  const std::wstring chosen = formats::Lower(choice_.drives);
  for (size_t i = 0; i < ctDrives.Drives().size(); ++i) {
    const wchar_t letter = formats::Lower(ctDrives.Drives()[i].root[0]);
    if (chosen.find(letter) != std::wstring::npos) ctDrives.SetChecked(i, true);
  }
}

bool TfrmSelectFolder::CanScan() const {
  if (rbAll.Checked()) return !ctDrives.Drives().empty();
  if (rbIndividual.Checked()) return ctDrives.AnyChecked();
  if (rbFolder.Checked()) {
    const std::wstring folder = formats::Trim(edFolder.Text());
    return !folder.empty() && platform::FolderExists(folder);
  }
  return false;
}

void TfrmSelectFolder::Accept() {
  if (!CanScan()) return;
  const std::wstring folder = formats::Trim(edFolder.Text());
  roots.clear();
  std::wstring list;
  if (rbFolder.Checked()) {
    drives = false;
    // One folder is one root, whatever its name holds.
    roots.push_back(folder);
    list = folder;
    choice_.selection = Selection::kFolder;
  } else {
    drives = true;
    choice_.selection = rbAll.Checked() ? Selection::kAllDrives : Selection::kIndividualDrives;
    for (size_t i = 0; i < ctDrives.Drives().size(); ++i) {
      if (rbAll.Checked() || ctDrives.Checked(i)) roots.push_back(ctDrives.Drives()[i].root);
    }
    for (const std::wstring& root : roots) list += L";" + root;
  }
  choice_.drives = list;
  choice_.folder = folder;
  Ignore(SaveScanChoice(choice_));
  Close(IDOK);
}

}  // namespace orvane
