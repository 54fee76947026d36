#include "views.h"

#include <algorithm>
#include <cwchar>

#include "formats/strings.h"
#include "foundation/text_services.h"
#include "foundation/tool_services.h"
#include "platform/files.h"
#include "platform/locale.h"
#include "platform/shell.h"
#include "platform/walk.h"

namespace orvane {
namespace {

// "45.67%", with the user's separators; "100%" when there is no whole to compare with.
std::wstring ShareText(uint64_t part, uint64_t whole) {
  if (whole == 0) return L"100%";
  wchar_t buffer[32];
  std::swprintf(buffer, std::size(buffer), L"%.2f", static_cast<double>(part) * 100.0 / static_cast<double>(whole));
  std::wstring text = buffer;
  const platform::NumberSeparators separators = platform::UserNumberSeparators();
  if (const size_t point = text.find(L'.'); point != std::wstring::npos) text.replace(point, 1, separators.decimal);
  return text + L"%";
}

double Percent(uint64_t part, uint64_t whole) {
  if (whole == 0) return 100;
  return std::min(100.0, static_cast<double>(part) * 100.0 / static_cast<double>(whole));
}

template <class Key>
bool Before(const Key& a, const Key& b, bool ascending) {
  return ascending ? a < b : b < a;
}

}  // namespace

std::wstring AttributeText(DWORD attributes) {
  std::wstring text;
  if (attributes & FILE_ATTRIBUTE_ARCHIVE) text += L'A';
  if (attributes & FILE_ATTRIBUTE_HIDDEN) text += L'H';
  if (attributes & FILE_ATTRIBUTE_SYSTEM) text += L'S';
  return text;
}

std::wstring DateText(uint32_t dosTime) {
  FILETIME local;
  SYSTEMTIME system;
  if (!::DosDateTimeToFileTime(static_cast<WORD>(dosTime >> 16), static_cast<WORD>(dosTime), &local) ||
      !::FileTimeToSystemTime(&local, &system)) {
    return {};
  }
  wchar_t buffer[64];
  if (!::GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &system, nullptr, buffer, std::size(buffer))) return {};
  return buffer;
}

// The folder tree.

void FolderTree::Clear() {
  nodes_.clear();
  top_.clear();
  icons_.clear();
}

void FolderTree::Show() {
  Clear();
  if (model_.folders.empty()) return;
  nodes_.push_back({.record = 0, .parent = ui::kNoRow, .level = 1});
  icons_.push_back(-2);
  top_.push_back(0);
}

bool FolderTree::IsPseudo(ui::RowId row) const {
  const Node& node = nodes_[row];
  return !node.fileNode && model_.folders[node.record].pseudo;
}

std::wstring FolderTree::PathOf(ui::RowId row) const {
  const Node& node = nodes_[row];
  if (node.fileNode) return platform::JoinPath(model_.FolderPath(node.record), node.name);
  if (IsPseudo(row)) return pseudoName_;
  return model_.folders[node.record].path;
}

uint64_t FolderTree::SizeOf(ui::RowId row) const {
  const Node& node = nodes_[row];
  return node.fileNode ? node.size : model_.folders[node.record].size;
}

int32_t FolderTree::Files(const Node& node) const { return node.fileNode ? 1 : model_.folders[node.record].files; }

int32_t FolderTree::Folders(const Node& node) const { return node.fileNode ? 0 : model_.folders[node.record].folders; }

void FolderTree::Remove(ui::RowId row) {
  Node& node = nodes_[row];
  if (node.fileNode) {
    RemoveFileByName(model_, node.record, node.name, node.size);
  } else {
    RemoveFolder(model_, node.record);
  }
  node.removed = true;
  std::vector<ui::RowId>& siblings = node.parent == ui::kNoRow ? top_ : nodes_[node.parent].children;
  std::erase(siblings, row);
}

void FolderTree::ForgetFile(int32_t pseudo, std::wstring_view name) {
  for (size_t row = 0; row < nodes_.size(); ++row) {
    Node& node = nodes_[row];
    if (!node.fileNode || node.removed || node.record != pseudo || !formats::SameText(node.name, name)) continue;
    node.removed = true;
    std::erase(nodes_[node.parent].children, static_cast<ui::RowId>(row));
  }
}

std::size_t FolderTree::ChildCount(ui::RowId parent) {
  return parent == ui::kNoRow ? top_.size() : nodes_[parent].children.size();
}

ui::RowId FolderTree::Child(ui::RowId parent, std::size_t index) {
  return parent == ui::kNoRow ? top_[index] : nodes_[parent].children[index];
}

bool FolderTree::HasChildren(ui::RowId row) {
  const Node& node = nodes_[row];
  if (node.fileNode) return false;
  if (node.made) return !node.children.empty();
  const FolderRecord& record = model_.folders[node.record];
  // What a link leads to was not walked, and is not listed here either.
  if (record.IsLink() || record.removed) return false;
  return record.files > 0 || (!record.pseudo && record.folders > 0);
}

void FolderTree::Expanding(ui::RowId row) {
  if (nodes_[row].made) return;
  nodes_[row].made = true;
  const int32_t recordIndex = nodes_[row].record;
  const int level = nodes_[row].level + 1;
  std::vector<ui::RowId> children;
  const auto listFiles = [&](int32_t pseudo) {
    platform::WalkOptions options;
    options.recurse = false;
    // A folder that cannot be listed gives no file children.
    Ignore(platform::Walk(platform::IncludeTrailingSlash(model_.FolderPath(pseudo)), options,
                          [&](const platform::WalkEntry& entry) {
                            if (entry.IsFolder()) return platform::WalkStep::kContinue;
                            children.push_back(static_cast<ui::RowId>(nodes_.size()));
                            nodes_.push_back({.record = pseudo,
                                              .parent = row,
                                              .level = level,
                                              .fileNode = true,
                                              .name = std::wstring(entry.name),
                                              .size = entry.size,
                                              .attributes = entry.attributes});
                            icons_.push_back(-2);
                            return platform::WalkStep::kContinue;
                          }));
  };
  const FolderRecord& record = model_.folders[recordIndex];
  if (record.pseudo) {
    listFiles(recordIndex);
  } else if (!record.IsLink()) {
    const std::vector<int32_t>& kids = record.children;
    if (kids.size() == 1 && model_.folders[kids[0]].pseudo) {
      // A folder without subfolders shows its files at once.
      if (model_.folders[kids[0]].files > 0) listFiles(kids[0]);
    } else {
      for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        const FolderRecord& child = model_.folders[*it];
        if (child.removed || (child.pseudo && child.files == 0)) continue;
        children.push_back(static_cast<ui::RowId>(nodes_.size()));
        nodes_.push_back({.record = *it, .parent = row, .level = level});
        icons_.push_back(-2);
      }
    }
  }
  SortChildren(children);
  nodes_[row].children = std::move(children);
}

std::wstring FolderTree::Text(ui::RowId row, int column) {
  const Node& node = nodes_[row];
  switch (column) {
    case kName:
      if (node.fileNode) return node.name;
      return IsPseudo(row) ? pseudoName_ : model_.folders[node.record].name;
    case kShare:
      if (node.parent == ui::kNoRow) return {};
      return ShareText(SizeOf(row), SizeOf(node.parent));
    case kSize: return foundation::FormatSize(static_cast<int64_t>(SizeOf(row)));
    case kFiles: return std::to_wstring(Files(node));
    case kFolders: return std::to_wstring(Folders(node));
    case kAttributes: return AttributeText(node.fileNode ? node.attributes : model_.folders[node.record].attributes);
  }
  return {};
}

double FolderTree::SharePercent(ui::RowId row) const {
  const Node& node = nodes_[row];
  if (node.parent == ui::kNoRow) return 100;
  return Percent(SizeOf(row), SizeOf(node.parent));
}

int FolderTree::Icon(ui::RowId row) {
  int& icon = icons_[row];
  if (icon != -2) return icon;
  const Node& node = nodes_[row];
  if (!node.fileNode && model_.folders[node.record].pseudo) return icon = pseudoIcon;
  if (!node.fileNode && model_.folders[node.record].top) return icon = topIcon;
  const std::wstring path = PathOf(row);
  icon = path.size() > 3 ? platform::FileIconIndex(path) : -1;
  if (icon < 0) icon = folderIcon;
  return icon;
}

void FolderTree::SortChildren(std::vector<ui::RowId>& children) const {
  if (sortColumn_ < 0 || sortColumn_ == kAttributes) return;
  const auto before = [&](ui::RowId a, ui::RowId b) {
    const Node &x = nodes_[a], &y = nodes_[b];
    switch (sortColumn_) {
      case kName: {
        const int order = formats::CompareText(x.fileNode ? x.name : model_.folders[x.record].name,
                                               y.fileNode ? y.name : model_.folders[y.record].name);
        return ascending_ ? order < 0 : order > 0;
      }
      case kShare:
      case kSize: return Before(SizeOf(a), SizeOf(b), ascending_);
      case kFiles: return Before(Files(x), Files(y), ascending_);
      case kFolders: return Before(Folders(x), Folders(y), ascending_);
    }
    return false;
  };
  std::stable_sort(children.begin(), children.end(), before);
}

void FolderTree::Sort(int column, bool ascending) {
  sortColumn_ = column;
  ascending_ = ascending;
  SortChildren(top_);
  for (Node& node : nodes_) {
    if (node.made) SortChildren(node.children);
  }
}

// The extensions.

void ExtensionList::Show() {
  order_.clear();
  for (size_t i = 0; i < model_.extensions.size(); ++i) {
    if (model_.extensions[i].count > 0) order_.push_back(i);
  }
  if (sortColumn_ >= 0) Sort(sortColumn_, ascending_);
}

bool ExtensionList::ShowsEmpty() const {
  return std::ranges::any_of(order_, [&](size_t i) { return model_.extensions[i].count == 0; });
}

ui::RowId ExtensionList::RowOf(std::wstring_view extension) const {
  for (size_t row = 0; row < order_.size(); ++row) {
    if (formats::SameText(model_.extensions[order_[row]].extension, extension)) return static_cast<ui::RowId>(row);
  }
  return ui::kNoRow;
}

double ExtensionList::SharePercent(ui::RowId row) const {
  return Percent(At(row)->size, model_.folders.empty() ? 0 : model_.folders[0].size);
}

std::wstring ExtensionList::Text(ui::RowId row, int column) {
  ExtensionRecord& extension = model_.extensions[order_[row]];
  switch (column) {
    case kExtension: return extension.extension;
    case kShare: return ShareText(extension.size, model_.folders.empty() ? 0 : model_.folders[0].size);
    case kSize: return foundation::FormatSize(static_cast<int64_t>(extension.size));
    case kFiles: return std::to_wstring(extension.count);
    case kType:
      if (extension.typeName.empty()) extension.typeName = foundation::GetFileTypeName(L"file" + extension.extension);
      return extension.typeName;
  }
  return {};
}

int ExtensionList::Icon(ui::RowId row) {
  ExtensionRecord& extension = model_.extensions[order_[row]];
  if (extension.image == -1) extension.image = platform::TypeIconIndex(L"file" + extension.extension);
  return extension.image;
}

void ExtensionList::Sort(int column, bool ascending) {
  sortColumn_ = column;
  ascending_ = ascending;
  const auto before = [&](size_t a, size_t b) {
    const ExtensionRecord &x = model_.extensions[a], &y = model_.extensions[b];
    switch (column) {
      case kExtension: {
        const int order = formats::CompareText(x.extension, y.extension);
        return ascending ? order < 0 : order > 0;
      }
      case kShare:
      case kSize: return Before(x.size, y.size, ascending);
      case kFiles: return Before(x.count, y.count, ascending);
      case kType: {
        const int order = formats::CompareText(x.typeName, y.typeName);
        return ascending ? order < 0 : order > 0;
      }
    }
    return false;
  };
  std::stable_sort(order_.begin(), order_.end(), before);
}

// The file lists.

void FileList::SetFiles(std::vector<size_t> files) {
  files_ = std::move(files);
  if (sortColumn_ >= 0) Sort(sortColumn_, ascending_);
}

bool FileList::DropRemoved() {
  return std::erase_if(files_, [&](size_t file) { return model_.files[file].removed; }) > 0;
}

void FileList::ShowExtension(std::wstring_view extension) {
  std::vector<size_t> files;
  for (size_t i = 0; i < model_.files.size(); ++i) {
    const FileRecord& file = model_.files[i];
    if (!file.removed && formats::SameText(model_.Extension(file), extension)) files.push_back(i);
  }
  SetFiles(std::move(files));
}

void FileList::ShowLargest() {
  std::vector<size_t> files;
  for (size_t i = model_.files.size(); i-- > 0 && files.size() < 100;) {
    if (!model_.files[i].removed) files.push_back(i);
  }
  SetFiles(std::move(files));
}

std::wstring FileList::Text(ui::RowId row, int column) {
  const FileRecord& file = model_.files[files_[row]];
  switch (column) {
    case kFile: return std::wstring(model_.FileName(file));
    case kSize: return foundation::FormatSize(static_cast<int64_t>(file.size));
    case kFolder: return model_.FolderPath(file.folder);
    case kDate: return DateText(file.time);
    case kAttributes: return AttributeText(file.attributes);
  }
  return {};
}

int FileList::Icon(ui::RowId row) {
  FileRecord& file = model_.files[files_[row]];
  if (file.image != -1) return file.image;
  const std::wstring_view extension = model_.Extension(file);
  const bool own = ownIcons_ || formats::SameText(extension, L".exe") || formats::SameText(extension, L".ico") ||
                   formats::SameText(extension, L".cur");
  file.image = own ? platform::FileIconIndex(model_.FilePath(file)) : platform::TypeIconIndex(model_.FileName(file));
  return file.image;
}

void FileList::Sort(int column, bool ascending) {
  sortColumn_ = column;
  ascending_ = ascending;
  const auto before = [&](size_t a, size_t b) {
    const FileRecord &x = model_.files[a], &y = model_.files[b];
    const auto text = [&](int order) { return ascending ? order < 0 : order > 0; };
    switch (column) {
      case kFile: return text(formats::CompareText(model_.FileName(x), model_.FileName(y)));
      case kSize: return Before(x.size, y.size, ascending);
      case kFolder: return text(formats::CompareText(model_.FilePath(x), model_.FilePath(y)));
      case kDate: return Before(x.time, y.time, ascending);
      case kAttributes: return Before(x.attributes, y.attributes, ascending);
    }
    return false;
  };
  std::stable_sort(files_.begin(), files_.end(), before);
}

}  // namespace orvane
