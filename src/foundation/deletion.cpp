#include "foundation/deletion.h"

#include <mutex>

#include "formats/mask.h"
#include "foundation/globals.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/system.h"
#include "platform/walk.h"

namespace foundation {
namespace {

using platform::WalkEntry;
using platform::WalkStep;

constexpr uint64_t kTwoDays = 2ull * 24 * 60 * 60 * 10'000'000;

bool IsAbsoluteFolder(std::wstring_view folder) {
  return (folder.size() >= 3 && folder[1] == L':' && folder[2] == L'\\') || folder.starts_with(L"\\\\");
}

// Lower case, in long form, without a trailing backslash: the form in which two names of one folder compare equal.
std::wstring Comparable(std::wstring_view folder) {
  return formats::Lower(platform::ExcludeTrailingSlash(platform::LongPath(platform::FullPath(folder))));
}

bool IsSystemFile(DWORD attributes) { return attributes & FILE_ATTRIBUTE_SYSTEM; }

// Removes a folder that the pass emptied; one that still holds what was kept is no failure.
Status RemoveEmptied(std::wstring_view folder) {
  const Status removed = platform::RemoveFolder(folder);
  return removed.Code() == ERROR_DIR_NOT_EMPTY ? Status() : removed;
}

Status TempPass(std::wstring_view folder) {
  Status result;
  const Status walked = platform::Walk(
      folder, {.afterFolders = true},
      [&](const WalkEntry& entry) {
        if (entry.IsFolder() && !entry.IsLink()) {
          if (entry.leaving) {
            result.Merge(RemoveEmptied(entry.path));
          } else if (IsProtectedTempFolder(entry.path)) {
            return WalkStep::kSkipFolder;
          }
          return WalkStep::kContinue;
        }
        if (!KeepTempFile(entry.path, entry.attributes, entry.written, true)) {
          result.Merge(platform::DeleteFileOrLink(entry.path));
        }
        return WalkStep::kContinue;
      },
      [&](std::wstring_view, Status why) { result.Merge(why); });
  result.Merge(walked);
  return result;
}

}  // namespace

bool IsSafeToClean(std::wstring_view folder) {
  if (!IsAbsoluteFolder(folder)) return false;
  const std::wstring candidate = Comparable(folder);
  if (candidate.size() <= 3 || platform::DriveOf(candidate) == candidate) return false;
  const GlobalVars& vars = Globals();
  for (const std::wstring* kept : {&vars.windowsDir, &vars.systemDir, &vars.programFilesDir, &vars.userProfileDir,
                                   &vars.allUsersDir, &vars.appDataDir}) {
    if (kept->empty()) continue;
    const std::wstring guarded = Comparable(*kept);
    if (guarded == candidate || guarded.starts_with(candidate + L"\\")) return false;
  }
  return true;
}

Status DeleteFilesByMask(std::wstring_view folder, std::wstring_view mask, bool recursive) {
  if (!IsAbsoluteFolder(folder)) return error::InvalidArgument;
  Status result;
  const Status walked = platform::Walk(
      folder, {.recurse = recursive},
      [&](const WalkEntry& entry) {
        const bool matches = formats::MatchesFileMask(entry.name, mask);
        if (entry.IsFolder() && !entry.IsLink()) return matches ? WalkStep::kContinue : WalkStep::kSkipFolder;
        if (!entry.IsFolder() && matches && !IsSystemFile(entry.attributes)) {
          result.Merge(platform::DeleteFileOrLink(entry.path));
        }
        return WalkStep::kContinue;
      },
      [&](std::wstring_view, Status why) { result.Merge(why); });
  if (!walked.NotFound()) result.Merge(walked);
  return result;
}

Status DeleteFolderTree(std::wstring_view folder) {
  if (!IsSafeToClean(folder)) return error::AccessDenied;
  // A folder that is itself a link (a program moved to another drive) goes as a link: a walk from it would list,
  // and delete, what it leads to.
  if (const auto attributes = platform::Attributes(folder); attributes && platform::IsLink(*attributes)) {
    return platform::DeleteFileOrLink(folder);
  }
  const Status walked = platform::Walk(folder, {.afterFolders = true}, [&](const WalkEntry& entry) {
    if (entry.IsFolder() && !entry.IsLink()) {
      if (entry.leaving) Ignore(platform::RemoveFolder(entry.path));
    } else if (!IsSystemFile(entry.attributes)) {
      Ignore(platform::DeleteFileOrLink(entry.path));
    }
    return WalkStep::kContinue;
  });
  if (!walked) return walked;
  return platform::RemoveFolder(folder);
}

Status CleanTempFolder(std::wstring_view folder) {
  if (!IsSafeToClean(folder)) return error::AccessDenied;
  return TempPass(folder);
}

Status DeleteTempTree(std::wstring_view folder) {
  if (!IsSafeToClean(folder)) return error::AccessDenied;
  // What had to stay keeps the folder, and the removal says so.
  Ignore(TempPass(folder));
  return platform::RemoveFolder(folder);
}

formats::Strings BuildInstallSourceList() {
  const GlobalVars& vars = Globals();
  formats::Strings sources;
  const std::wstring windowsTemp = vars.windowsDir.empty() ? std::wstring() : vars.windowsDir + L"Temp";
  constexpr std::wstring_view kUninstall = L"\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
  if (const auto uninstall = platform::RegKey::Open(HKEY_LOCAL_MACHINE, kUninstall)) {
    for (const std::wstring& name : uninstall->SubKeyNames().Or({})) {
      const auto entry = platform::RegKey::Open(HKEY_LOCAL_MACHINE, std::wstring(kUninstall) + L"\\" + name);
      const std::wstring source = entry ? entry->ReadString(L"InstallSource").value_or(L"") : std::wstring();
      if (source.empty()) continue;
      const std::wstring folder = platform::LongPath(source);
      if ((!vars.tempDir.empty() && formats::ContainsText(folder, vars.tempDir)) ||
          (!windowsTemp.empty() && formats::ContainsText(folder, windowsTemp))) {
        sources.push_back(platform::ExcludeTrailingSlash(folder));
      }
    }
  }
  for (const std::wstring& temp :
       {vars.tempDir, vars.windowsDir.empty() ? std::wstring() : vars.windowsDir + L"TEMP\\"}) {
    if (temp.empty()) continue;
    for (std::wstring_view browser : {L"Cookies", L"History", L"MessengerCache", L"Temporary Internet Files"}) {
      sources.push_back(temp + std::wstring(browser));
    }
  }
  return sources;
}

const formats::Strings& InstallSources() {
  static std::once_flag built;
  static formats::Strings sources;
  std::call_once(built, [] { sources = BuildInstallSourceList(); });
  return sources;
}

bool IsProtectedTempFolder(std::wstring_view folder) { return IsProtectedTempFolder(folder, InstallSources()); }

bool IsProtectedTempFolder(std::wstring_view folder, const formats::Strings& sources) {
  const std::wstring name = platform::ExcludeTrailingSlash(folder);
  // A folder name may hold "[": the plain wildcard matcher, which knows no sets.
  return std::ranges::any_of(sources,
                             [&name](const std::wstring& source) { return formats::MatchWildcard(source, name); });
}

bool KeepTempFile(std::wstring_view file, DWORD attributes, const FILETIME& written, bool checkAge) {
  if (IsSystemFile(attributes)) return true;
  // A link itself is never in use, and opening it would open what it leads to.
  if (!platform::IsLink(attributes) && platform::IsFileInUse(file)) return true;
  if (!checkAge) return false;
  FILETIME now;
  ::GetSystemTimeAsFileTime(&now);
  const uint64_t nowTicks = uint64_t{now.dwHighDateTime} << 32 | now.dwLowDateTime;
  const uint64_t writtenTicks = uint64_t{written.dwHighDateTime} << 32 | written.dwLowDateTime;
  return writtenTicks >= nowTicks || nowTicks - writtenTicks <= kTwoDays;
}

}  // namespace foundation
