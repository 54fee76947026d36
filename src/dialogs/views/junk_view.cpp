#include "dialogs/views/junk_view.h"

#include <shlobj.h>

#include "dialogs/texts.h"
#include "foundation/globals.h"
#include "foundation/text_services.h"
#include "foundation/texts.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "ui/message_box.h"

namespace dialogs {
namespace {

// The caption and icon of the junk item of each index.
struct Kind {
  foundation::TextId caption;
  std::wstring_view icon;
};
constexpr Kind kKinds[] = {{{18036}, L"delete"}, {{18034}, L"clean"}, {{18054}, L"export"}};

}  // namespace

Tfrmjunk::Tfrmjunk(ui::Window* owner) : Tfrmjunk(owner, foundation::Results().junk) {}

Tfrmjunk::Tfrmjunk(ui::Window* owner, std::vector<foundation::JunkData>& items)
    : ui::Form(owner, {}, Kind::kDialog, false),
      items_(items),
      heading_(*this, ui::ProgramIcon(32), {}, {}, 420),
      rows_{{{ui::Picture(*this, ui::NamedIcon(kKinds[0].icon, 32), 32), ui::CheckBox(*this), ui::Label(*this),
              ui::Button(*this)},
             {ui::Picture(*this, ui::NamedIcon(kKinds[1].icon, 32), 32), ui::CheckBox(*this), ui::Label(*this),
              ui::Button(*this)},
             {ui::Picture(*this, ui::NamedIcon(kKinds[2].icon, 32), 32), ui::CheckBox(*this), ui::Label(*this),
              ui::Button(*this)}}},
      btnOK_(*this),
      btnCancel_(*this) {
  SetText(ui::PlainText(foundation::Text(text::JunkFiles)));
  heading_.SetTexts(foundation::Text(text::JunkFiles), foundation::Text(text::JunkLine));
  std::vector<ui::Item> layout = {heading_.Layout(), ui::Space{4}};
  for (size_t i = 0; i < rows_.size(); ++i) {
    Row& row = rows_[i];
    row.box.SetText(foundation::Text(kKinds[i].caption));
    row.box.SetFont(ui::Font(ui::FontKind::kBold));
    row.view.SetText(foundation::Text(text::View));
    if (i < items_.size()) {
      row.box.SetChecked(items_[i].selected);
      row.total.SetText(
          foundation::Text(text::JunkTotal, std::to_wstring(items_[i].count), foundation::FormatSize(items_[i].size)));
    }
    layout.push_back(
        ui::Row({row.icon, ui::Stretch(ui::Column({row.box, ui::Row({ui::Space{20}, row.total})}, 2)), row.view}, 10));
  }
  rows_[0].view.OnClick = [this] { btnRecycleBinClick(); };
  rows_[1].view.OnClick = [this] { btnTempClick(); };
  rows_[2].view.OnClick = [this] { btnIECacheClick(); };
  btnOK_.SetText(foundation::Text(text::Ok));
  btnCancel_.SetText(foundation::Text(text::Cancel));
  btnOK_.OnClick = [this] { btnOKClick(); };
  btnCancel_.modalResult = IDCANCEL;
  SetDefaultButton(btnOK_);
  SetCancelButton(btnCancel_);
  layout.push_back(ui::Space{4});
  layout.push_back(ui::Row({ui::Gap{}, btnOK_, btnCancel_}));
  SetLayout(ui::Column(std::move(layout), 12));
  FitToContent(440);
}

void Tfrmjunk::btnOKClick() {
  // Kept for the next one-click pass; without the key the choice still holds for this one.
  auto key = platform::RegKey::Create(HKEY_CURRENT_USER,
                                      std::wstring(foundation::kSettingsRoot) + L"\\OneClick\\Selected\\DiskCleaner");
  for (size_t i = 0; i < rows_.size() && i < items_.size(); ++i) {
    const bool chosen = rows_[i].box.Checked();
    if (key) Ignore(key->WriteBool(std::to_wstring(static_cast<int>(items_[i].junkType)), chosen));
    items_[i].selected = chosen;
  }
  Close(IDOK);
}

void Tfrmjunk::btnRecycleBinClick() {
  Ignore(platform::ShellRun({.file = L"explorer",
                             .parameters = L"::{645FF040-5081-101B-9F08-00AA002F954E}",
                             .verb = L"open",
                             .owner = Handle()}));
}

void Tfrmjunk::btnIECacheClick() {
  if (const auto folder = platform::SpecialFolder(CSIDL_INTERNET_CACHE)) {
    Ignore(platform::ShellRun({.file = *folder, .verb = L"open", .owner = Handle()}));
  }
}

void Tfrmjunk::btnTempClick() {
  Ignore(platform::ShellRun({.file = foundation::Globals().tempDir, .verb = L"open", .owner = Handle()}));
}

}  // namespace dialogs
