#include "disk_model.h"

#include <algorithm>
#include <unordered_map>

#include "formats/mask.h"
#include "formats/strings.h"
#include "platform/files.h"
#include "platform/walk.h"

namespace orvane {
namespace {

// The status is shown for the first file and then for every 151st.
constexpr int kStatusEvery = 151;

constexpr std::wstring_view kProtected[] = {
    L"?:\\program files\\common files*",
    L"?:\\program files\\uninstall information*",
    L"?:\\win*\\security*",
    L"*\\sendto*",
    L"*\\i386*",
    L"*\\resources\\themes*",
    L"*\\temporary internet files*",
    L"*\\microsoft\\office\\data*",
    L"*\\microsoft\\money\\*\\webcache*",
    L"*\\chaos32*",
    L"*\\paprport\\data*",
    L"*\\symantec shared\\virusdefs*",
    L"?:\\system volume information*",
    L"?:\\_restore*",
    L"?:\\recycle?*",
    L"*\\temp\\incredimail*",
    L"*\\norton antivirus\\quarantine*",
    L"*\\system32\\usmt*",
    L"*\\system32\\catroot2*",
    L"*\\application data\\microsoft*",
    L"*\\application data\\aim*",
};

uint32_t DosTime(const FILETIME& written) {
  FILETIME local;
  WORD date = 0, time = 0;
  if (!::FileTimeToLocalFileTime(&written, &local) || !::FileTimeToDosDateTime(&local, &date, &time)) return 0;
  return uint32_t{date} << 16 | time;
}

// The display name: a drive keeps "C:"; a root of its own keeps its whole path; any other folder its last part.
std::wstring DisplayName(std::wstring_view path, bool hasParent) {
  std::wstring name(path);
  while (name.size() > 1 && name.back() == L'\\') name.pop_back();
  if (!name.empty() && name.back() != L':' && hasParent) {
    const size_t slash = name.rfind(L'\\');
    if (slash != std::wstring::npos) name.erase(0, slash + 1);
  }
  return name;
}

bool StartsPath(std::wstring_view text) {
  if (text.size() >= 2 && text[1] == L':' && ((text[0] | 0x20) >= L'a' && (text[0] | 0x20) <= L'z')) return true;
  return text.starts_with(L"\\\\");
}

void Subtract(DiskModel& model, int32_t record, uint64_t size, int32_t files, int32_t folders) {
  for (int32_t at = record; at >= 0; at = model.folders[at].parent) {
    FolderRecord& folder = model.folders[at];
    folder.size -= std::min(size, folder.size);
    folder.files -= std::min(files, folder.files);
    folder.folders -= std::min(folders, folder.folders);
  }
}

}  // namespace

void DiskModel::Clear() {
  folders = {};
  files = {};
  extensions = {};
  unreadable = {};
  names_ = {};
}

std::wstring DiskModel::FilePath(const FileRecord& file) const {
  return platform::JoinPath(FolderPath(file.folder), FileName(file));
}

const std::wstring& DiskModel::FolderPath(int32_t record) const {
  const FolderRecord& folder = folders[record];
  return folder.pseudo ? folders[folder.parent].path : folder.path;
}

int32_t DiskModel::AddFolder(int32_t parent, std::wstring name, std::wstring path, DWORD attributes) {
  const auto index = static_cast<int32_t>(folders.size());
  folders.push_back(
      {.parent = parent, .name = std::move(name), .path = std::move(path), .index = index, .attributes = attributes});
  if (parent >= 0) folders[parent].children.push_back(index);
  return index;
}

void DiskModel::AddFile(int32_t pseudo, std::wstring_view name, uint64_t size, uint32_t time, DWORD attributes) {
  // A name longer than a record can say is cut; no file system gives one.
  const auto length = static_cast<uint16_t>(std::min<size_t>(name.size(), 0xFFFF));
  const size_t dot = name.substr(0, length).rfind(L'.');
  files.push_back({.folder = pseudo,
                   .name = static_cast<uint32_t>(names_.size()),
                   .nameLength = length,
                   .extension = static_cast<uint16_t>(dot == std::wstring_view::npos ? length : dot),
                   .time = time,
                   .attributes = attributes,
                   .size = size});
  names_.append(name.substr(0, length));
  FolderRecord& folder = folders[pseudo];
  folder.size += size;
  ++folder.files;
}

void DiskModel::AddUp() {
  // Children always come after their parents, so one pass from the end carries every total up.
  for (size_t i = folders.size(); i-- > 0;) {
    const FolderRecord& child = folders[i];
    if (child.parent < 0) continue;
    FolderRecord& parent = folders[child.parent];
    parent.size += child.size;
    parent.files += child.files;
    parent.folders += child.folders;
  }
}

void ScanDisk(DiskModel& model, const ScanRequest& request, std::stop_token stop, platform::Progress& progress) {
  int32_t top = -1;
  if (request.roots.size() > 1) {
    top = model.AddFolder(-1, request.topName, {}, FILE_ATTRIBUTE_DIRECTORY);
    model.folders[top].top = true;
  }
  // The folder records of the folders being listed, by depth, and the pseudo record of each.
  std::vector<int32_t> open, pseudos;
  int untilStatus = 0;
  const auto addFolder = [&](int32_t parent, std::wstring_view path, DWORD attributes) {
    const int32_t record =
        model.AddFolder(parent, DisplayName(path, parent >= 0), platform::ExcludeTrailingSlash(path), attributes);
    const int32_t pseudo = model.AddFolder(record, request.pseudoName, {}, FILE_ATTRIBUTE_DIRECTORY);
    model.folders[pseudo].pseudo = true;
    return std::pair{record, pseudo};
  };
  platform::WalkOptions options;
  options.stop = stop;
  const auto visit = [&](const platform::WalkEntry& entry) {
    const auto depth = static_cast<size_t>(entry.depth);
    if (entry.IsFolder()) {
      ++model.folders[open[depth]].folders;
      // A link is listed as a folder of its own, but what it leads to is not walked.
      const auto [record, pseudo] = addFolder(open[depth], entry.path, entry.attributes);
      open.resize(depth + 1);
      pseudos.resize(depth + 1);
      open.push_back(record);
      pseudos.push_back(pseudo);
      return platform::WalkStep::kContinue;
    }
    model.AddFile(pseudos[depth], entry.name, entry.size, DosTime(entry.written), entry.attributes);
    if (untilStatus-- == 0) {
      progress.SetStatus(entry.path);
      untilStatus = kStatusEvery - 1;
    }
    return platform::WalkStep::kContinue;
  };
  const auto failed = [&](std::wstring_view folder, Status why) {
    model.unreadable.push_back({std::wstring(folder), why});
  };
  for (const std::wstring& root : request.roots) {
    if (stop.stop_requested()) break;
    if (top >= 0) ++model.folders[top].folders;
    const auto [record, pseudo] = addFolder(top, root, FILE_ATTRIBUTE_DIRECTORY);
    open = {record};
    pseudos = {pseudo};
    const Status walked = platform::Walk(platform::IncludeTrailingSlash(root), options, visit, failed);
    if (!walked && walked != error::Cancelled) model.unreadable.push_back({root, walked});
  }
  model.AddUp();
}

void ComputeExtensions(DiskModel& model) {
  std::stable_sort(model.files.begin(), model.files.end(),
                   [](const FileRecord& a, const FileRecord& b) { return a.size < b.size; });
  for (size_t i = 0; i < model.files.size(); ++i) model.files[i].position = static_cast<int32_t>(i);
  CountExtensions(model);
}

void CountExtensions(DiskModel& model) {
  for (ExtensionRecord& extension : model.extensions) {
    extension.size = 0;
    extension.count = 0;
  }
  std::unordered_map<std::wstring, size_t> byName;
  for (size_t i = 0; i < model.extensions.size(); ++i) byName[formats::Lower(model.extensions[i].extension)] = i;
  std::wstring lower;
  for (const FileRecord& file : model.files) {
    if (file.removed) continue;
    const std::wstring_view extension = model.Extension(file);
    lower.assign(extension);
    for (wchar_t& c : lower) c = formats::Lower(c);
    const auto [found, added] = byName.try_emplace(lower, model.extensions.size());
    if (added) model.extensions.push_back({.extension = std::wstring(extension)});
    ExtensionRecord& record = model.extensions[found->second];
    record.size += file.size;
    ++record.count;
  }
}

std::vector<std::wstring> SplitRoots(std::wstring_view list) {
  if (list.starts_with(L';')) list.remove_prefix(1);
  std::vector<std::wstring> roots;
  for (std::wstring& piece : formats::Split(list, L';')) {
    if (!roots.empty() && !StartsPath(piece)) {
      roots.back() += L';' + piece;
    } else if (!piece.empty()) {
      roots.push_back(std::move(piece));
    }
  }
  return roots;
}

bool IsDriveArgument(std::wstring_view argument) { return argument.size() <= 3; }

bool IsProtected(std::wstring_view path) {
  for (const std::wstring_view mask : kProtected) {
    if (formats::MatchWildcard(mask, path)) return true;
  }
  return false;
}

void RemoveFile(DiskModel& model, size_t file) {
  FileRecord& record = model.files[file];
  if (record.removed) return;
  record.removed = true;
  Subtract(model, record.folder, record.size, 1, 0);
  CountExtensions(model);
}

void RemoveFolder(DiskModel& model, int32_t record) {
  if (model.folders[record].removed) return;
  const FolderRecord& folder = model.folders[record];
  if (folder.parent >= 0) Subtract(model, folder.parent, folder.size, folder.files, folder.folders + !folder.pseudo);
  // Everything below goes with it, so that no view and no total shows it again.
  std::vector<int32_t> below = {record};
  std::vector<bool> gone(model.folders.size(), false);
  while (!below.empty()) {
    const int32_t at = below.back();
    below.pop_back();
    gone[at] = true;
    model.folders[at].removed = true;
    for (const int32_t child : model.folders[at].children) below.push_back(child);
  }
  for (FileRecord& file : model.files) {
    if (gone[file.folder]) file.removed = true;
  }
  CountExtensions(model);
}

void RemoveFileByName(DiskModel& model, int32_t pseudo, std::wstring_view name, uint64_t size) {
  for (size_t i = 0; i < model.files.size(); ++i) {
    const FileRecord& file = model.files[i];
    if (file.folder == pseudo && !file.removed && formats::SameText(model.FileName(file), name)) {
      return RemoveFile(model, i);
    }
  }
  // A file that came after the scan was never counted.
  (void)size;
}

}  // namespace orvane
