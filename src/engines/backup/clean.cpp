#include "engines/backup/clean.h"

#include "engines/backup/texts.h"
#include "foundation/globals.h"
#include "foundation/result_lists.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/registry.h"

namespace engines {

CleanOptions CleanOptions::OneClick() {
  return {foundation::IsModuleProtected(L"OneClick"), foundation::Globals().backupsDir,
          foundation::Results().backupSession};
}

formats::Strings CleanReport::Messages() const {
  formats::Strings messages;
  if (!backup) {
    messages.push_back(backup == error::InvalidArgument
                           ? foundation::Text(text::NoBackupSession)
                           : foundation::Text(text::BackupNotSaved, platform::ErrorText(backup)));
  }
  for (const CleanFailure& failure : failed) {
    messages.push_back(foundation::Text(failure.notSaved ? text::ItemNotSaved : text::ItemNotChanged, failure.item,
                                        platform::ErrorText(failure.why)));
  }
  return messages;
}

bool IsSafeRegistryKey(std::wstring_view path) {
  const std::wstring_view key = platform::KeyPath(path);
  if (key.empty()) return false;
  for (const std::wstring& part : formats::Split(key, L'\\')) {
    if (part.empty()) return false;
  }
  return true;
}

bool IsFullItemPath(std::wstring_view path) {
  const std::wstring drive = platform::DriveOf(path);
  if (drive.empty() || path.size() <= drive.size() + 1 || path[drive.size()] != L'\\') return false;
  for (const std::wstring& part : formats::Split(path.substr(drive.size() + 1), L'\\')) {
    if (part.empty() || part == L"." || part == L"..") return false;
  }
  return true;
}

Result<BackupWriter> OpenCleanBackup(const CleanOptions& options, BackupKind kind, std::wstring_view key) {
  if (options.session.empty() || options.backupsDir.empty()) return error::InvalidArgument;
  return BackupWriter::Open(Catalogue(options.backupsDir), kind, BackupPlace::Part(options.session, key));
}

bool CommitCleanBackup(BackupWriter& writer, CleanReport& report) {
  // Nothing that is to change was saved, so nothing will change: an empty backup would only be listed for nothing.
  if (writer.Empty()) return true;
  if (Status committed = writer.Commit(); !committed) {
    report.backup = committed;
    return false;
  }
  report.backupName = writer.Name();
  return true;
}

}  // namespace engines
