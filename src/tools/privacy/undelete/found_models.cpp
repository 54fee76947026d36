#include "found_models.h"

#include <algorithm>

#include "foundation/text_services.h"
#include "foundation/tool_services.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "texts.h"
#include "ui/message_box.h"

// After the platform headers, which bring <windows.h>.
#include <shellapi.h>

namespace undelete {
namespace {

std::wstring LowerExtension(std::wstring_view name) { return formats::Lower(platform::ExtensionOf(name)); }

int ShellIcon(const wchar_t* name, DWORD attributes) {
  SHFILEINFOW info{};
  if (!::SHGetFileInfoW(name, attributes, &info, sizeof info,
                        SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES)) {
    return -1;
  }
  return info.iIcon;
}

FILETIME UtcFileTime(const FoundFile& file) {
  FILETIME time{static_cast<DWORD>(file.written), static_cast<DWORD>(file.written >> 32)};
  if (file.localTimes) {
    const FILETIME local = time;
    ::LocalFileTimeToFileTime(&local, &time);
  }
  return time;
}

}  // namespace

std::wstring ConditionWord(int condition) {
  foundation::TextId word = text::ConditionExcellent;
  if (condition < 100) word = text::ConditionGood;
  if (condition <= 90) word = text::ConditionFair;
  if (condition <= 50) word = text::ConditionPoor;
  if (condition <= 0) word = text::ConditionOverwritten;
  return ui::PlainText(foundation::Text(word));
}

std::wstring DisplayFolder(const FoundFiles& files, size_t index) {
  const size_t parent = files.Parent(index);
  return parent == SIZE_MAX ? std::wstring() : WithoutLabel(files.FullPath(parent)) + L"\\";
}

void ResultsModel::Reload() {
  rows_.clear();
  order_.clear();
  checked_.clear();
  checkedCount_ = 0;
  Append(0);
}

void ResultsModel::Append(size_t fromPosition) {
  for (size_t position = fromPosition; position < view_.Count(); ++position) {
    order_.push_back(static_cast<RowId>(rows_.size()));
    rows_.push_back(view_[position]);
    checked_.push_back(false);
  }
}

const std::wstring& ResultsModel::TypeName(const std::wstring& name) {
  const std::wstring extension = LowerExtension(name);
  auto found = types_.find(extension);
  if (found == types_.end()) {
    found =
        types_.emplace(extension, std::pair{foundation::GetFileTypeName(name), platform::TypeIconIndex(name)}).first;
  }
  return found->second.first;
}

const std::wstring& ResultsModel::Folder(size_t index) {
  const size_t parent = files_.Parent(index);
  auto found = folders_.find(parent);
  if (found == folders_.end()) found = folders_.emplace(parent, DisplayFolder(files_, index)).first;
  return found->second;
}

std::wstring ResultsModel::Text(RowId row, int column) {
  const size_t index = rows_[row];
  const FoundFile& file = files_[index].file;
  switch (column) {
    case kColumnName: return file.name;
    case kColumnCondition: return ConditionWord(file.condition);
    case kColumnFolder: return Folder(index);
    case kColumnSize: return foundation::FormatSize(static_cast<int64_t>(file.size));
    case kColumnType: return TypeName(file.name);
    case kColumnWritten: return foundation::FileTimeToStr(UtcFileTime(file));
    default: return {};
  }
}

int ResultsModel::Icon(RowId row) {
  const std::wstring& name = files_[rows_[row]].file.name;
  TypeName(name);
  return types_[LowerExtension(name)].second;
}

void ResultsModel::SetCheck(RowId row, ui::Check state) {
  const bool checked = state == ui::Check::kChecked;
  if (checked_[row] == checked) return;
  checked_[row] = checked;
  checked ? ++checkedCount_ : --checkedCount_;
}

void ResultsModel::CheckAll(bool checked) {
  std::fill(checked_.begin(), checked_.end(), checked);
  checkedCount_ = checked ? checked_.size() : 0;
}

std::vector<size_t> ResultsModel::CheckedEntries() const {
  std::vector<size_t> entries;
  for (const RowId row : order_) {
    if (checked_[row]) entries.push_back(rows_[row]);
  }
  return entries;
}

void ResultsModel::Sort(int column, bool ascending) {
  const auto file = [&](RowId row) -> const FoundFile& { return files_[rows_[row]].file; };
  // Keys are made once per row, not once per comparison.
  const auto byKey = [&](auto key) {
    using Key = decltype(key(RowId{}));
    std::vector<Key> keys(rows_.size());
    for (RowId row = 0; row < rows_.size(); ++row) keys[row] = key(row);
    std::stable_sort(order_.begin(), order_.end(),
                     [&](RowId a, RowId b) { return ascending ? keys[a] < keys[b] : keys[b] < keys[a]; });
  };
  switch (column) {
    case kColumnName: return byKey([&](RowId row) { return formats::Lower(file(row).name); });
    case kColumnCondition: return byKey([&](RowId row) { return int{file(row).condition}; });
    case kColumnFolder: return byKey([&](RowId row) { return formats::Lower(Folder(rows_[row])); });
    case kColumnSize: return byKey([&](RowId row) { return file(row).size; });
    case kColumnType: return byKey([&](RowId row) { return LowerExtension(file(row).name); });
    case kColumnWritten: return byKey([&](RowId row) { return file(row).written; });
    default: return;
  }
}

void FolderTreeModel::Clear() {
  nodes_.clear();
  roots_.clear();
  byEntry_.clear();
}

void FolderTreeModel::AddFolder(size_t index) {
  if (byEntry_.contains(index)) return;
  const size_t parentEntry = files_.Parent(index);
  RowId parent = ui::kNoRow;
  if (parentEntry != SIZE_MAX) {
    if (!byEntry_.contains(parentEntry)) AddFolder(parentEntry);
    parent = byEntry_[parentEntry];
  }
  const RowId row = static_cast<RowId>(nodes_.size());
  nodes_.push_back({files_[index].file.name, index, parent, {}});
  ChildrenOf(parent).push_back(row);
  byEntry_[index] = row;
}

int FolderTreeModel::Icon(RowId row) {
  if (nodes_[row].parent == ui::kNoRow) {
    if (driveIcon_ == -2) driveIcon_ = ShellIcon(L"C:\\", FILE_ATTRIBUTE_DIRECTORY);
    return driveIcon_;
  }
  if (folderIcon_ == -2) folderIcon_ = ShellIcon(L"folder", FILE_ATTRIBUTE_DIRECTORY);
  return folderIcon_;
}

void TypesModel::Clear() {
  types_.clear();
  byExtension_.clear();
}

void TypesModel::AddFile(size_t index) {
  const std::wstring& name = files_[index].file.name;
  std::wstring extension = LowerExtension(name);
  if (const auto found = byExtension_.find(extension); found != byExtension_.end()) {
    ++types_[found->second].count;
    return;
  }
  byExtension_[extension] = types_.size();
  types_.push_back({std::move(extension), foundation::GetFileTypeName(name), 1, platform::TypeIconIndex(name)});
}

size_t TypesModel::ChildCount(RowId parent) {
  if (parent == ui::kNoRow) return types_.empty() ? 0 : 1;
  return parent == kAllTypes ? types_.size() : 0;
}

std::wstring TypesModel::Text(RowId row, int) {
  if (row == kAllTypes) return ui::PlainText(foundation::Text(text::AllFileTypes));
  const Type& type = types_[row - 1];
  return type.name + L" (" + std::to_wstring(type.count) + L")";
}

int TypesModel::Icon(RowId row) {
  if (row != kAllTypes) return types_[row - 1].icon;
  if (allIcon_ == -2) allIcon_ = ShellIcon(platform::ProgramFolder().c_str(), FILE_ATTRIBUTE_DIRECTORY);
  return allIcon_;
}

}  // namespace undelete
