#include "empty_folders.h"

#include <algorithm>

#include "engines/backup/backup_writer.h"
#include "engines/backup/restorer.h"
#include "formats/mask.h"
#include "foundation/globals.h"
#include "platform/batches.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/system.h"
#include "platform/walk.h"

namespace hollin {
namespace {

using platform::WalkEntry;
using platform::WalkStep;

constexpr DWORD kUnchangeable = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
constexpr int kStatusEvery = 151;

std::wstring KeyPath(std::wstring_view subkey = {}) {
  std::wstring path = std::wstring(foundation::kSettingsRoot) + L"\\EmptyFolderFinder";
  if (!subkey.empty()) path += L"\\" + std::wstring(subkey);
  return path;
}

bool Ignored(std::wstring_view folder, const formats::Strings& lowerMasks) {
  if (lowerMasks.empty()) return false;
  const std::wstring lower = formats::Lower(folder);
  // Masks of real paths may hold brackets, so the matcher without sets reads them as they are.
  return std::ranges::any_of(lowerMasks, [&](const std::wstring& mask) { return formats::MatchWildcard(mask, lower); });
}

// A folder that would be reported: nothing about it keeps it, and it can be renamed, so it is not in use.
bool MayGo(std::wstring_view folder, DWORD attributes) {
  return !(attributes & kUnchangeable) && platform::MovePath(folder, folder, false);
}

class EmptinessWalk {
 public:
  EmptinessWalk(const formats::Strings& masks, std::stop_token stop, platform::Progress& progress,
                const std::function<void(std::wstring)>& found)
      : masks_(masks), stop_(std::move(stop)), progress_(progress), found_(found) {}

  // Whether the root holds nothing but empty folders; those are reported when `report`.
  bool Root(const std::wstring& root) {
    const std::wstring folder = platform::ExcludeTrailingSlash(root);
    if (Ignored(folder, masks_)) return false;
    frames_.assign(1, true);
    const Status walked = platform::Walk(
        folder, {.afterFolders = true, .stop = stop_}, [this](const WalkEntry& entry) { return Visit(entry); },
        [this](std::wstring_view, Status) { frames_.back() = false; });
    if (!walked || stop_.stop_requested()) return false;
    const auto attributes = platform::Attributes(folder);
    if (!frames_.front() || !attributes || !MayGo(folder, *attributes)) return false;
    if (found_) found_(folder);
    return true;
  }

 private:
  WalkStep Visit(const WalkEntry& entry) {
    if (++ticks_ % kStatusEvery == 1) progress_.SetStatus(entry.path);
    if (entry.IsLink()) {
      // A link is something, whatever it leads to; the walk does not enter it.
      frames_.back() = false;
      return WalkStep::kContinue;
    }
    if (!entry.IsFolder()) {
      frames_.back() = false;
      return WalkStep::kContinue;
    }
    if (!entry.leaving) {
      if (Ignored(entry.path, masks_)) {
        frames_.back() = false;
        return WalkStep::kSkipFolder;
      }
      frames_.push_back(true);
      return WalkStep::kContinue;
    }
    const bool empty = frames_.back();
    frames_.pop_back();
    if (empty && !stop_.stop_requested() && MayGo(entry.path, entry.attributes)) {
      if (found_) found_(std::wstring(entry.path));
    } else {
      frames_.back() = false;
    }
    return WalkStep::kContinue;
  }

  const formats::Strings& masks_;
  std::stop_token stop_;
  platform::Progress& progress_;
  const std::function<void(std::wstring)>& found_;
  std::vector<bool> frames_;
  uint64_t ticks_ = 0;
};

}  // namespace

std::wstring ReadSelectedDrives() {
  auto key = platform::RegKey::Create(HKEY_CURRENT_USER, KeyPath());
  if (!key) return L"C:\\";
  if (auto drives = key->ReadString(L"SelectedDrives")) return *drives;
  Ignore(key->WriteString(L"SelectedDrives", L"C:\\"));
  return L"C:\\";
}

Status WriteSelectedDrives(std::wstring_view drives) {
  auto key = platform::RegKey::Create(HKEY_CURRENT_USER, KeyPath());
  if (!key) return key.Error();
  return key->WriteString(L"SelectedDrives", drives);
}

formats::Strings ReadIgnoreList() {
  formats::Strings masks;
  const auto key = platform::RegKey::Open(HKEY_CURRENT_USER, KeyPath(L"IgnoreList"));
  if (!key) return masks;
  for (const auto& value : key->Values().Or({})) {
    if (key->ReadBool(value.name).value_or(false)) masks.push_back(value.name);
  }
  return masks;
}

Status AddToIgnoreList(const formats::Strings& folders) {
  auto key = platform::RegKey::Create(HKEY_CURRENT_USER, KeyPath(L"IgnoreList"));
  if (!key) return key.Error();
  Status result;
  for (const std::wstring& folder : folders) result.Merge(key->WriteBool(folder, true));
  return result;
}

Status WriteIgnoreList(const formats::Strings& folders) {
  const Status deleted = platform::DeleteKeyTree(HKEY_CURRENT_USER, KeyPath(L"IgnoreList"));
  if (!deleted && !deleted.NotFound()) return deleted;
  return AddToIgnoreList(folders);
}

formats::Strings ParseIgnoreLines(const formats::Strings& lines) {
  formats::Strings masks;
  for (const std::wstring& line : lines) {
    const std::wstring trimmed = formats::Trim(line);
    std::wstring_view text = trimmed;
    if (text.empty() || text.front() == L';' || text.front() == L'/') continue;
    if (const size_t slash = text.find(L'/'); slash != std::wstring_view::npos) text = text.substr(0, slash);
    if (std::wstring mask = formats::Trim(text); !mask.empty()) masks.emplace_back(mask);
  }
  return masks;
}

formats::Strings BuildIgnoreMasks(const formats::Strings& user, const formats::Strings& rules) {
  formats::Strings masks;
  for (const auto* list : {&user, &rules}) {
    for (const std::wstring& mask : *list) masks.push_back(formats::Lower(platform::ExcludeTrailingSlash(mask)));
  }
  const foundation::GlobalVars& vars = foundation::Globals();
  for (const std::wstring* folder : {&vars.systemDir, &vars.windowsDir, &vars.userProfileDir}) {
    if (!folder->empty()) masks.push_back(formats::Lower(platform::ExcludeTrailingSlash(*folder)));
  }
  return masks;
}

Status FindEmptyFolders(const formats::Strings& roots, const formats::Strings& ignoreMasks, std::stop_token stop,
                        platform::Progress& progress, const std::function<void(std::wstring)>& found) {
  platform::RedirectionOff redirection;
  EmptinessWalk walk(ignoreMasks, stop, progress, found);
  for (const std::wstring& root : roots) {
    if (stop.stop_requested()) return error::Cancelled;
    walk.Root(root);
  }
  return stop.stop_requested() ? error::Cancelled : Status();
}

bool IsStillEmpty(std::wstring_view folder) {
  platform::Progress unseen;
  const formats::Strings none;
  const std::function<void(std::wstring)> ignore;
  EmptinessWalk walk(none, {}, unseen, ignore);
  return walk.Root(std::wstring(folder));
}

void SortByPath(std::vector<EmptyFolder>& folders) {
  std::ranges::stable_sort(folders, [](const EmptyFolder& a, const EmptyFolder& b) {
    return formats::Lower(a.path) < formats::Lower(b.path);
  });
}

bool IsBelow(std::wstring_view path, std::wstring_view folder) {
  return path.size() > folder.size() + 1 && path[folder.size()] == L'\\' &&
         formats::SameText(path.substr(0, folder.size()), folder);
}

FolderDeleteReport DeleteCheckedFolders(std::vector<EmptyFolder>& folders, bool protect,
                                        const engines::Catalogue& catalogue,
                                        const std::function<Status(const std::wstring&)>& recycle) {
  FolderDeleteReport report;
  SortByPath(folders);
  // The checked folders that no checked folder holds; each takes the folders below it along.
  std::vector<size_t> tops;
  for (size_t i = 0; i < folders.size(); ++i) {
    if (folders[i].removed || !folders[i].checked) continue;
    const bool held =
        std::ranges::any_of(tops, [&](size_t top) { return IsBelow(folders[i].path, folders[top].path); });
    if (held) continue;
    if (!IsStillEmpty(folders[i].path)) {
      report.notEmpty.push_back(folders[i].path);
      continue;
    }
    tops.push_back(i);
  }
  if (tops.empty()) return report;
  // Everything that goes: each top folder and every folder below it on disk, all of them empty.
  formats::Strings going;
  for (size_t top : tops) {
    going.push_back(folders[top].path);
    Ignore(platform::Walk(folders[top].path, {}, [&](const platform::WalkEntry& entry) {
      if (entry.IsFolder() && !entry.IsLink()) going.emplace_back(entry.path);
      return platform::WalkStep::kContinue;
    }));
  }
  auto listBackup = [&](const formats::Strings& paths) -> Result<std::wstring> {
    auto writer = engines::BackupWriter::Open(catalogue, engines::BackupKind::kFolderList,
                                              engines::BackupPlace::Own(engines::backup_type::kEmptyFolders));
    if (!writer) return writer.Error();
    for (size_t i = 0; i < paths.size(); ++i) {
      if (Status added = writer->AddFolder(paths[i], i); !added) return added;
    }
    if (Status committed = writer->Commit(); !committed) return committed;
    return writer->Name();
  };
  std::wstring backup;
  if (protect) {
    auto written = listBackup(going);
    if (!written) {
      report.backupFailure = written.Error();
      return report;
    }
    backup = *written;
  }
  std::wstring list;
  for (size_t top : tops) list += folders[top].path + L'\0';
  const Status recycled = recycle(list + L'\0');
  report.cancelled = recycled == error::Cancelled;
  formats::Strings went;
  for (const std::wstring& path : going) {
    if (platform::Attributes(path).Error().NotFound()) went.push_back(path);
  }
  for (size_t top : tops) {
    if (!platform::Attributes(folders[top].path).Error().NotFound()) report.notDeleted.push_back(folders[top].path);
  }
  for (EmptyFolder& folder : folders) {
    if (folder.removed) continue;
    if (std::ranges::any_of(went, [&](const std::wstring& path) { return formats::SameText(path, folder.path); })) {
      folder.removed = true;
      ++report.removed;
    }
  }
  // The list that stays names exactly the folders that went.
  // A list that could not be written anew stays as it was: it names more folders than went, which a restore makes
  // again harmlessly, but none is missing from it.
  if (protect && went.size() != going.size()) {
    if (went.empty() || listBackup(went)) Ignore(engines::DeleteEntry(catalogue, backup));
  }
  return report;
}

TScan::TScan(formats::Strings roots, formats::Strings ignoreMasks, Deliver deliver)
    : roots_(std::move(roots)), ignoreMasks_(std::move(ignoreMasks)), deliver_(std::move(deliver)) {}

TScan::~TScan() {
  Terminate();
  WaitFor();
}

void TScan::Execute() {
  platform::Batches<std::wstring> batches(deliver_);
  Ignore(FindEmptyFolders(roots_, ignoreMasks_, StopToken(), progress_,
                          [&](std::wstring folder) { batches.Add(std::move(folder)); }));
  batches.Flush();
  if (Terminated()) progress_.Freeze();
}

}  // namespace hollin
