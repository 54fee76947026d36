#include "engines/backup/prepare.h"

#include <algorithm>

#include "engines/backup/restorer.h"
#include "formats/zip.h"
#include "foundation/globals.h"
#include "platform/files.h"

namespace engines {

std::vector<OldBackupFolder> OldBackupFolders(std::wstring_view appDataDir) {
  if (appDataDir.empty()) return {};
  const std::wstring root = platform::IncludeTrailingSlash(appDataDir) + L"RivurivIrer\\";
  return {{root + L"Mendary\\Backups\\", std::wstring(backup_type::kRegistryCleaner)},
          {root + L"Hollin\\Backups\\", std::wstring(backup_type::kEmptyFolders)}};
}

namespace {

Status MigrateFolder(const Catalogue& catalogue, const OldBackupFolder& old) {
  const std::wstring oldIndex = old.folder + L"index.ini";
  const auto text = platform::ReadTextFile(oldIndex);
  if (!text) return text.Error().NotFound() ? Status() : text.Error();
  formats::Ini oldCatalogue(*text);
  Status outcome;
  for (const std::wstring& name : oldCatalogue.Sections()) {
    if (!formats::zip::IsPlainName(name)) {
      outcome.Merge(error::InvalidName);
      continue;
    }
    const auto listed = catalogue.Read();
    if (!listed) return listed.Error();
    if (listed->HasSection(name)) {
      outcome.Merge(error::FileExists);
      continue;
    }
    const std::wstring from = old.folder + name, to = catalogue.Folder() + name;
    if (Status moved = platform::MovePath(from, to, false); !moved) {
      // A backup whose file is gone has nothing left to move.
      if (moved.NotFound() && !platform::Attributes(from)) {
        oldCatalogue.EraseSection(name);
      } else {
        outcome.Merge(moved);
      }
      continue;
    }
    if (Status added = catalogue.Set(name, backup_key::kType, old.type); !added) {
      // Unlisted in the new place it would be lost: it goes back to where it is still listed.
      Ignore(platform::MovePath(to, from, false));
      outcome.Merge(added);
      continue;
    }
    oldCatalogue.EraseSection(name);
  }
  if (oldCatalogue.Sections().empty()) {
    if (!::DeleteFileW(platform::ExtendedPath(oldIndex).c_str())) outcome.Merge(Status(::GetLastError()));
  } else {
    outcome.Merge(platform::WriteWholeFile(oldIndex, EncodeText(oldCatalogue.ToText())));
  }
  return outcome;
}

}  // namespace

Status MigrateOldBackups(const Catalogue& catalogue, const std::vector<OldBackupFolder>& folders) {
  Status outcome;
  for (const OldBackupFolder& old : folders) {
    if (Status made = platform::CreateFolders(catalogue.Folder()); !made) return made;
    outcome.Merge(MigrateFolder(catalogue, old));
  }
  return outcome;
}

int DaysKept(int backupsDelete) {
  static constexpr int kDays[] = {7, 14, 21, 30, 60, 90};
  return backupsDelete >= 0 && backupsDelete < 6 ? kDays[backupsDelete] : 99999999;
}

Status PruneBackups(const Catalogue& catalogue, const PruneLimits& limits, double now, std::stop_token stop) {
  const int limit = std::max(DaysKept(limits.backupsDelete), limits.minimumDays);
  const auto ini = catalogue.Read();
  if (!ini) return ini.Error();
  formats::Strings names = ini->Sections();
  Status outcome;
  auto remove = [&](std::wstring_view name) {
    const RestoreReport removed = DeleteEntry(catalogue, name);
    if (!removed.failed.empty()) outcome.Merge(removed.failed.front().why);
  };
  for (const std::wstring& name : names) {
    if (now - ParseBackupTime(name).value_or(0) > limit) remove(name);
    if (stop.stop_requested()) return error::Cancelled;
  }
  // The names removed by age stay in the list; being the oldest, they are the first that the count takes again.
  std::ranges::sort(names, CompareBackupNames);
  // The settings dialog writes 0 and up; a negative count comes only from a damaged value, and that must not take
  // every backup with it.
  const int most = limits.backupsMax < 0 ? foundation::kDefaultBackupsMax : limits.backupsMax;
  const size_t count = names.size(), kept = static_cast<size_t>(std::max(most - 1, 0));
  for (size_t i = count; i > kept; --i) {
    if (stop.stop_requested()) return error::Cancelled;
    remove(names[i - 1]);
  }
  return outcome;
}

void TPrepare::Execute() {
  const foundation::GlobalVars& globals = foundation::Globals();
  if (globals.backupsDir.empty()) return;
  const Catalogue catalogue(globals.backupsDir);
  outcome_ = MigrateOldBackups(catalogue, OldBackupFolders(globals.appDataDir));
  outcome_.Merge(PruneBackups(catalogue, {globals.backupsMax, globals.backupsDelete}, NowAsDays(), StopToken()));
}

}  // namespace engines
