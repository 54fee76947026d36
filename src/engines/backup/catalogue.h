// The backup catalogue "index.ini" in the Backups folder, and the time names that its sections and the backup files
// carry. Every program of the suite writes it, some of them at the same time, so each change is made whole under a
// lock that all of them share and replaces the file only when it is written.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "formats/ini.h"
#include "formats/result.h"
#include "formats/strings.h"

namespace engines {

// The catalogue's "Type" of each program or module that backs up.
namespace backup_type {
inline constexpr std::wstring_view kRegistryCleaner = L"11001", kUninstaller = L"12001", kDiskCleaner = L"13001",
                                   kStartupManager = L"14001", kEmptyFolders = L"16001", kShortcutFixer = L"17001",
                                   kBrowserAddOns = L"23001", kSpyware = L"29606", kOneClick = L"29001";
}  // namespace backup_type

// The keys of a one-click section, each naming the backup file of one clean.
namespace backup_key {
inline constexpr std::wstring_view kType = L"Type", kRegistry = L"29601", kShortcuts = L"29602", kStartup = L"29603",
                                   kSpyware = L"29606";
inline constexpr std::wstring_view kAll[] = {kRegistry, kShortcuts, kStartup, kSpyware};
}  // namespace backup_key

// Local time as a day count: whole days since 30 December 1899, the time of day as the fraction.
double NowAsDays();
// The day count as the catalogue writes it: up to 15 significant digits, no exponent, the user's decimal separator.
std::wstring BackupTimeText(double days, wchar_t decimalSeparator);
std::wstring BackupTimeText(double days);
// Reads a time name whichever decimal separator it was written with, so that a change of the user's locale does not
// make every backup look ancient; nothing for a text that is not a number.
std::optional<double> ParseBackupTime(std::wstring_view text);

// The suite's backup password: "settings.ini" beside the programs, section "Backup", key "Password", "tk4817"
// when it is not set.
const std::wstring& BackupPassword();
std::wstring ReadBackupPassword(std::wstring_view programFolder);
// The passwords that a restore tries, in order: `current`, then the suite's default, which the archives written
// before the setting was changed carry.
std::vector<std::wstring> RestorePasswords(std::wstring_view current);

class Catalogue {
 public:
  // `backupsDir` ends with a backslash, as the settings record holds it.
  explicit Catalogue(std::wstring backupsDir) : folder_(std::move(backupsDir)) {}
  const std::wstring& Folder() const { return folder_; }
  std::wstring IndexFile() const { return folder_ + L"index.ini"; }

  // The whole catalogue. A missing one reads as empty; one that cannot be read fails, as it is not empty.
  Result<formats::Ini> Read() const;
  // Applies `change` to the catalogue as it is on disk and writes it back whole, with the other programs held off
  // meanwhile. Creates the Backups folder when needed.
  Status Update(const std::function<void(formats::Ini&)>& change) const;
  Status Set(std::wstring_view section, std::wstring_view key, std::wstring_view value) const;
  Status EraseSection(std::wstring_view section) const;

  // The path of a backup file that the catalogue names. Only a plain file name counts: anything that could lead out
  // of the Backups folder gives error::InvalidName.
  Result<std::wstring> FileOf(std::wstring_view name) const;

  // A name of the current time that no section and no file of the Backups folder holds yet, held by an empty file
  // of that name, which the caller replaces by the backup or deletes. A folder that cannot be written fails here,
  // before anything has been changed.
  Result<std::wstring> ReserveName() const;

 private:
  std::wstring folder_;
};

// Text files as the suite stores them: the ANSI code page when it holds every character, otherwise UTF-16 with a
// byte-order mark. Decoding also takes UTF-8 with a byte-order mark.
formats::Bytes EncodeText(std::wstring_view text);
std::wstring DecodeText(formats::ByteView bytes);

}  // namespace engines
