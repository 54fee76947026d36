#include "menovia_window.h"

#include "foundation/tool_services.h"
#include "platform/error.h"
#include "platform/shell.h"
#include "texts.h"
#include "ui/message_box.h"

namespace menovia {
namespace {

std::wstring LocationName(int id) {
  for (const MenuLocation& location : MenuLocations()) {
    if (location.id == id) return ui::PlainText(foundation::Text(foundation::TextId{location.textId}));
  }
  return {};
}

}  // namespace

template <>
int Tfrmmain::Rows<MenuEntry>::Icon(ui::RowId) {
  return -1;
}
template <>
int Tfrmmain::Rows<NewEntry>::Icon(ui::RowId row) {
  return rows[row].icon;
}
template <>
int Tfrmmain::Rows<SendToItem>::Icon(ui::RowId row) {
  return rows[row].icon;
}

Tfrmmain::Tfrmmain()
    : ui::Form(nullptr, foundation::Text(text::Menovia), Kind::kMain),
      heading_(*this, ui::ProgramIcon(32), foundation::Text(text::Menovia), foundation::Text(text::MenoviaLine), 600),
      tabs_(*this),
      lblFilesLine_(*this, foundation::Text(text::TabLine, foundation::Text(text::Remove)), 600),
      lblNewLine_(*this, foundation::Text(text::TabLine, foundation::Text(text::Remove)), 600),
      lblSendtoLine_(*this, foundation::Text(text::TabLine, foundation::Text(text::Remove)), 600),
      vstAllfiles_(*this, allFiles_, {.tree = false}),
      lvdetails_(*this, details_, {.tree = false, .header = false}),
      vstNew_(*this, news_, {.tree = false}),
      vstSendto_(*this, sendTo_, {.tree = false}),
      btnFilesFolders_(*this, foundation::Text(text::Remove)),
      btnNewRemove_(*this, foundation::Text(text::Remove)),
      btnSendtoRemove_(*this, foundation::Text(text::Remove)),
      btnhelp_(*this, foundation::Text(text::Help)),
      btnclose_(*this, foundation::Text(text::Close)) {
  SetText(ui::PlainText(foundation::Text(text::Menovia)));
  showHelp = [](HWND owner, std::wstring_view page) { foundation::ShowHelp(owner, page); };
  allFiles_.text = [](const MenuEntry& entry, int column) {
    return column == 0 ? entry.name : column == 1 ? entry.programFile : LocationName(entry.location);
  };
  news_.text = [](const NewEntry& entry, int column) { return column == 0 ? entry.name : entry.typeKey; };
  sendTo_.text = [](const SendToItem& item, int column) { return column == 0 ? item.name : item.path; };
  allFiles_.wanted = [this](size_t row, bool on) { Switch(kAllFiles, row, on); };
  news_.wanted = [this](size_t row, bool on) { Switch(kNew, row, on); };
  sendTo_.wanted = [this](size_t row, bool on) { Switch(kSendTo, row, on); };

  const std::wstring name = ui::PlainText(foundation::Text(text::Name));
  vstAllfiles_.SetColumns(
      {{.caption = name, .width = 200, .sortable = false},
       {.caption = ui::PlainText(foundation::Text(text::FileMenu)), .width = 260, .fills = true, .sortable = false},
       {.caption = ui::PlainText(foundation::Text(text::Location)), .width = 150, .sortable = false}});
  vstNew_.SetColumns({{.caption = name, .width = 260, .sortable = false},
                      {.caption = {}, .width = 300, .fills = true, .sortable = false}});
  vstSendto_.SetColumns({{.caption = name, .width = 220, .sortable = false},
                         {.caption = {}, .width = 340, .fills = true, .sortable = false}});
  lvdetails_.SetColumns({{.caption = {}, .width = 140, .sortable = false},
                         {.caption = {}, .width = 400, .fills = true, .sortable = false}});
  HIMAGELIST images = platform::SystemImageList(true);
  vstNew_.SetImages(images);
  vstSendto_.SetImages(images);
  vstAllfiles_.OnSelectionChanged = [this] { vstAllfilesChange(); };

  btnFilesFolders_.OnClick = [this] { Remove(kAllFiles, vstAllfiles_.SelectedRow()); };
  btnNewRemove_.OnClick = [this] { Remove(kNew, vstNew_.SelectedRow()); };
  btnSendtoRemove_.OnClick = [this] { Remove(kSendTo, vstSendto_.SelectedRow()); };
  for (ui::Button* button : {&btnFilesFolders_, &btnNewRemove_, &btnSendtoRemove_}) {
    button->SetIcon(ui::NamedIcon(L"delete", 16));
  }
  btnhelp_.SetIcon(ui::NamedIcon(L"help", 16));
  btnhelp_.OnClick = [this] { btnhelpClick(); };
  OnHelp([this] { btnhelpClick(); });
  btnclose_.OnClick = [this] { Close(); };
  SetCancelButton(btnclose_);

  tabs_.Add(foundation::Text(text::FilesFoldersTab),
            ui::Column({lblFilesLine_, ui::Stretch(vstAllfiles_), lvdetails_, ui::Row({ui::Gap{}, btnFilesFolders_})}));
  tabs_.Add(foundation::Text(text::NewTab),
            ui::Column({lblNewLine_, ui::Stretch(vstNew_), ui::Row({ui::Gap{}, btnNewRemove_})}));
  tabs_.Add(foundation::Text(text::SendToTab),
            ui::Column({lblSendtoLine_, ui::Stretch(vstSendto_), ui::Row({ui::Gap{}, btnSendtoRemove_})}));
  tabs_.OnChange = [this] { ShowTab(); };
  SetLayout(ui::Column({heading_.Layout(), ui::Stretch(tabs_), ui::Row({btnhelp_, ui::Gap{}, btnclose_})}));
  FitToContent(720, 560);
  tabs_.Select(kAllFiles);
  ShowTab();
}

ui::TreeGrid& Tfrmmain::Grid(Tab tab) { return tab == kAllFiles ? vstAllfiles_ : tab == kNew ? vstNew_ : vstSendto_; }

void Tfrmmain::SelectTab(Tab tab) {
  tabs_.Select(tab);
  ShowTab();
}

void Tfrmmain::ShowTab() {
  switch (tabs_.Selected()) {
    case kAllFiles:
      allFiles_.rows = ListMenuEntries();
      vstAllfiles_.Reload();
      if (!allFiles_.rows.empty()) vstAllfiles_.Select(0);
      vstAllfilesChange();
      break;
    case kNew:
      news_.rows = ListNewEntries();
      vstNew_.Reload();
      break;
    case kSendTo:
      sendTo_.rows = ListSendTo();
      vstSendto_.Reload();
      break;
  }
}

void Tfrmmain::vstAllfilesChange() {
  const ui::RowId row = vstAllfiles_.SelectedRow();
  details_.rows = row < allFiles_.rows.size() ? EntryDetails(allFiles_.rows[row]) : decltype(details_.rows){};
  lvdetails_.Reload();
}

void Tfrmmain::SwitchFailed(bool on, std::wstring_view name, Status why) {
  ui::MessageBox(Handle(),
                 foundation::Text(on ? text::SwitchOnFailed : text::SwitchOffFailed, name, platform::ErrorText(why)),
                 foundation::Text(text::Error), MB_ICONERROR);
}

void Tfrmmain::Switch(Tab tab, size_t row, bool on) {
  Status switched;
  std::wstring name;
  if (tab == kAllFiles && row < allFiles_.rows.size()) {
    name = allFiles_.rows[row].name;
    switched = SwitchMenuEntry(allFiles_.rows[row], on);
  } else if (tab == kNew && row < news_.rows.size()) {
    name = news_.rows[row].name;
    switched = SwitchNewEntry(news_.rows[row], on);
  } else if (tab == kSendTo && row < sendTo_.rows.size()) {
    name = sendTo_.rows[row].name;
    switched = SwitchSendTo(sendTo_.rows[row], on);
  } else {
    return;
  }
  // The box shows what really happened, so a failed switch leaves it as it was.
  Grid(tab).Refresh();
  if (!switched) SwitchFailed(on, name, switched);
}

void Tfrmmain::Remove(Tab tab, size_t row) {
  std::wstring name;
  if (tab == kAllFiles && row < allFiles_.rows.size()) name = allFiles_.rows[row].name;
  if (tab == kNew && row < news_.rows.size()) name = news_.rows[row].name;
  if (tab == kSendTo && row < sendTo_.rows.size()) name = sendTo_.rows[row].name;
  if (name.empty()) return;
  if (ui::MessageBox(Handle(), foundation::Text(text::ConfirmRemove, name), foundation::Text(text::Warning),
                     MB_ICONWARNING | MB_YESNO) != IDYES) {
    return;
  }
  Status removed;
  if (tab == kAllFiles) {
    removed = RemoveMenuEntry(allFiles_.rows[row]);
    if (removed) allFiles_.rows.erase(allFiles_.rows.begin() + static_cast<long>(row));
  } else if (tab == kNew) {
    removed = RemoveNewEntry(news_.rows[row]);
    if (removed) news_.rows.erase(news_.rows.begin() + static_cast<long>(row));
  } else {
    removed = RemoveSendTo(sendTo_.rows[row]);
    if (removed) sendTo_.rows.erase(sendTo_.rows.begin() + static_cast<long>(row));
  }
  if (!removed) {
    ui::MessageBox(Handle(), foundation::Text(text::RemoveFailed, name, platform::ErrorText(removed)),
                   foundation::Text(text::Error), MB_ICONERROR);
    return;
  }
  Grid(tab).Reload();
  if (tab == kAllFiles) vstAllfilesChange();
}

// The help's introduction, as the window has no page of its own there.
void Tfrmmain::btnhelpClick() { showHelp(Handle(), foundation::help_page::kIntegrator); }

}  // namespace menovia
