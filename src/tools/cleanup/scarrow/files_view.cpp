#include "files_view.h"

#include <shellapi.h>

#include "foundation/file_info.h"
#include "foundation/paths.h"
#include "foundation/tool_services.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "texts.h"
#include "ui/message_box.h"

namespace scarrow {
namespace {

std::wstring Grouped(int64_t number) {
  const std::wstring digits = std::to_wstring(number);
  std::wstring grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i && (digits.size() - i) % 3 == 0) grouped += L',';
    grouped += digits[i];
  }
  return grouped;
}

}  // namespace

std::wstring Kilobytes(int64_t size) { return size <= 0 ? L"0 KB" : Grouped(size / 1024 + 1) + L" KB"; }

std::wstring FileTimeText(std::wstring_view path, int which) {
  const std::wstring full = foundation::GetLongPath(path);
  if (full.empty()) return {};
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!::GetFileAttributesExW(platform::ExtendedPath(full).c_str(), GetFileExInfoStandard, &data)) return {};
  const FILETIME& time = which == 1 ? data.ftCreationTime : which == 2 ? data.ftLastWriteTime : data.ftLastAccessTime;
  FILETIME local{};
  WORD date = 0, clock = 0;
  if (!::FileTimeToLocalFileTime(&time, &local) || !::FileTimeToDosDateTime(&local, &date, &clock)) return {};
  FILETIME even{};
  SYSTEMTIME shown{};
  if (!::DosDateTimeToFileTime(date, clock, &even) || !::FileTimeToSystemTime(&even, &shown)) return {};
  wchar_t day[80] = {}, hour[80] = {};
  ::GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &shown, nullptr, day, 80);
  ::GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &shown, nullptr, hour, 80);
  return std::wstring(day) + L" " + hour;
}

std::wstring Tfrmmain::FileList::Text(ui::RowId row, int column) {
  const JunkFile& file = files[row];
  switch (column) {
    case 0: return file.name;
    case 1: return file.folder;
    case 2: return Kilobytes(file.size);
    // The type follows from the name; the shell cannot look at a path beyond 260 characters.
    default: return foundation::GetFileTypeName(file.name);
  }
}

int Tfrmmain::FileList::Icon(ui::RowId row) {
  JunkFile& file = files[row];
  if (file.iconIndex == -1) file.iconIndex = platform::FileIconIndex(file.path);
  // A path the shell cannot take still shows the icon of its type.
  if (file.iconIndex == -1) file.iconIndex = platform::TypeIconIndex(file.name);
  return file.iconIndex;
}

Tfrmmain::Tfrmmain(ui::Window* owner, std::vector<JunkFile>& files, std::wstring_view title)
    : ui::Form(owner, foundation::Text(text::Details)),
      files_(files),
      lblTitle_(*this, title),
      vtreeFiles_(*this, files_, {.tree = false}),
      gbDetails_(*this, foundation::Text(text::FileDetails)),
      icon_(*this, nullptr, 32),
      lblname_(*this, {}, 180),
      lbltype_(*this, {}, 180),
      lblsize_(*this),
      lblcreate_(*this),
      lblmodify_(*this),
      lblaccess_(*this),
      actchkall_(foundation::Text(text::CheckAll)),
      actchknone_(foundation::Text(text::CheckNone)),
      actchkinvert_(foundation::Text(text::CheckInvert)),
      actopen_(foundation::Text(text::OpenWithEntry)),
      actopenwith_(foundation::Text(text::OpenWith)),
      actfolder_(foundation::Text(text::OpenFolder)),
      actproperties_(foundation::Text(text::Properties)),
      btnOpen_(*this),
      btnOpenWith_(*this),
      btnFolder_(*this),
      btnProperties_(*this),
      btnOk_(*this, foundation::Text(text::Ok)),
      btnCancel_(*this, foundation::Text(text::Cancel)) {
  vtreeFiles_.SetColumns({{.caption = foundation::Text(text::Name), .width = 160},
                          {.caption = foundation::Text(text::PathColumn), .width = 220, .fills = true},
                          {.caption = foundation::Text(text::Size), .width = 80, .align = ui::Align::kRight},
                          {.caption = foundation::Text(text::FileTypeColumn), .width = 110}});
  vtreeFiles_.SetImages(platform::SystemImageList(true));
  vtreeFiles_.OnSelectionChanged = [this] { vtreeFilesChange(); };
  vtreeFiles_.OnContextMenu = [this](POINT at) { popup_.Popup(*this, at); };
  auto each = [this](auto change) {
    for (JunkFile& file : files_.files) change(file);
    vtreeFiles_.Refresh();
  };
  actchkall_.OnExecute([each] { each([](JunkFile& file) { file.viewChecked = true; }); });
  actchknone_.OnExecute([each] { each([](JunkFile& file) { file.viewChecked = false; }); });
  actchkinvert_.OnExecute([each] { each([](JunkFile& file) { file.viewChecked = !file.viewChecked; }); });
  const auto selected = [this] { return Current() != nullptr; };
  for (ui::Action* action : {&actopen_, &actopenwith_, &actfolder_, &actproperties_}) {
    action->EnabledWhile(selected);
    AddAction(*action);
  }
  const auto openWith = [this](const std::wstring& path) {
    Ignore(platform::ShellRun(
        {.file = L"Rundll32.exe", .parameters = L"shell32.dll,OpenAs_RunDLL " + path, .owner = Handle()}));
  };
  actopen_.OnExecute([this, openWith] {
    if (!platform::ShellRun({.file = Current()->path, .verb = L"open", .owner = Handle()})) openWith(Current()->path);
  });
  actopenwith_.OnExecute([this, openWith] { openWith(Current()->path); });
  actfolder_.OnExecute(
      [this] { Ignore(platform::ShellRun({.file = Current()->folder, .verb = L"open", .owner = Handle()})); });
  actproperties_.OnExecute([this] { Ignore(platform::ShowFileProperties(Current()->path, Handle())); });
  for (ui::Action* action : {&actchkall_, &actchknone_, &actchkinvert_}) popup_.Add(*action);
  popup_.AddSeparator();
  for (ui::Action* action : {&actopen_, &actopenwith_, &actfolder_, &actproperties_}) popup_.Add(*action);
  btnOpen_.SetAction(actopen_);
  btnOpenWith_.SetAction(actopenwith_);
  btnFolder_.SetAction(actfolder_);
  btnProperties_.SetAction(actproperties_);
  btnOk_.OnClick = [this] { btnOkClick(); };
  btnCancel_.modalResult = IDCANCEL;
  SetDefaultButton(btnOk_);
  SetCancelButton(btnCancel_);
  for (ui::Button* button : {&btnOpen_, &btnOpenWith_, &btnFolder_, &btnProperties_}) {
    button->minimumWidth = ui::Scale(120);
  }
  SetLayout(ui::Column(
      {lblTitle_,
       ui::Row({ui::Stretch(vtreeFiles_),
                ui::Framed{&gbDetails_,
                           ui::Column({icon_, lblname_, lbltype_, lblsize_, lblcreate_, lblmodify_, lblaccess_,
                                       ui::Gap{}, btnOpen_, btnOpenWith_, btnFolder_, btnProperties_}),
                           {10, 20, 10, 10}}}),
       ui::Row({ui::Gap{}, btnOk_, btnCancel_})}));
  FitToContent(760, 440);
  if (!files_.files.empty()) vtreeFiles_.Select(0);
}

const JunkFile* Tfrmmain::Current() const {
  const ui::RowId row = vtreeFiles_.SelectedRow();
  return row == ui::kNoRow ? nullptr : &files_.files[row];
}

void Tfrmmain::vtreeFilesChange() {
  const JunkFile* file = Current();
  if (!file) return;
  SHFILEINFOW info{};
  if (::SHGetFileInfoW(platform::ExtendedPath(file->path).c_str(), 0, &info, sizeof info,
                       SHGFI_ICON | SHGFI_LARGEICON)) {
    icon_.SetIcon(info.hIcon);
  }
  lblname_.SetText(file->name);
  lbltype_.SetText(foundation::GetFileTypeName(file->name));
  lblsize_.SetText(foundation::Text(text::Size) + L": " + Kilobytes(foundation::GetFileSize64(file->path)));
  lblcreate_.SetText(foundation::Text(text::Created) + L" " + FileTimeText(file->path, 1));
  lblmodify_.SetText(foundation::Text(text::Modified) + L" " + FileTimeText(file->path, 2));
  lblaccess_.SetText(foundation::Text(text::Accessed) + L" " + FileTimeText(file->path, 3));
  Arrange();
}

void Tfrmmain::btnOkClick() {
  checkedCount_ = checkedSize_ = 0;
  for (JunkFile& file : files_.files) {
    file.checked = file.viewChecked;
    if (file.checked) {
      ++checkedCount_;
      checkedSize_ += file.size;
    }
  }
  Close(IDOK);
}

}  // namespace scarrow
