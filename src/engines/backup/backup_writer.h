// The one backup writer of the suite. A backup is opened for a catalogue entry, filled with registry keys and values,
// files and folders, and committed whole before the first change. Until Commit has succeeded the catalogue does not
// list it and nothing that it saves may be changed; a writer that is dropped leaves no trace.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engines/backup/catalogue.h"
#include "formats/result.h"
#include "platform/win.h"

namespace engines {

enum class BackupKind {
  kRegistryDump,  // registry text
  kArchive,       // password ZIP archive with a manifest; registry data goes into its "RegistryFile" entry
  kFolderList,    // INI list of folders, for folders that are removed without content
};

// Where the catalogue lists a backup: a section of its own with a "Type", or a key of an open section (the one-click
// repair's, or a tool's that gathers several) whose value names the file.
struct BackupPlace {
  std::wstring type;
  std::wstring section, key;

  static BackupPlace Own(std::wstring_view type) { return {std::wstring(type), {}, {}}; }
  static BackupPlace Part(std::wstring_view section, std::wstring_view key) {
    return {{}, std::wstring(section), std::wstring(key)};
  }
};

// Opens a section of `type` that later backups are listed in by key, as the one-click repair does; its name.
Result<std::wstring> OpenBackupSession(const Catalogue& catalogue, std::wstring_view type);
// Ends the session: a section that no backup was listed in is removed, so that no empty entry stays offered.
Status CloseBackupSession(const Catalogue& catalogue, std::wstring_view section);

// The stored name of saved file number `number`: "0000000003.Sfi".
std::wstring SavedFileEntry(uint64_t number, std::wstring_view extension = L".Sfi");

class BackupWriter {
 public:
  using Keys = std::vector<std::pair<std::wstring, std::wstring>>;

  // Takes the name (the current time, never one already used) and holds it; the Backups folder is created. A folder
  // that cannot be written fails here.
  static Result<BackupWriter> Open(const Catalogue& catalogue, BackupKind kind, BackupPlace place);
  BackupWriter(BackupWriter&&) noexcept;
  BackupWriter& operator=(BackupWriter&&) noexcept;
  // Without Commit, the backup is thrown away.
  ~BackupWriter();

  // The time name, which is also the name of the backup file in the Backups folder.
  const std::wstring& Name() const;
  std::wstring FilePath() const;

  // A key with its values and every key below it, or one value. error::NotFound when it is not there, so that
  // there is nothing to save and nothing to change; any other failure means that it is not saved.
  Status AddRegistryKey(HKEY root, std::wstring_view key);
  Status AddRegistryValue(HKEY root, std::wstring_view key, std::wstring_view valueName);

  // Archives only: stores the file, with its times and attributes, as SavedFileEntry(number), and lists it in the
  // manifest under SavedFileEntry(number, sectionExtension) with "LongName" = its path and the extra keys. The
  // content is read now; the file is not changed.
  Status AddFile(std::wstring_view path, uint64_t number, const Keys& extra = {},
                 std::wstring_view sectionExtension = L".Sfi");
  // A folder to re-create: in an archive the manifest section "Folder<number>", in a folder list the key
  // <number> of section "Folders".
  Status AddFolder(std::wstring_view path, uint64_t number);

  // Whether nothing has been added: such a backup would restore nothing.
  bool Empty() const;

  // Writes what is left, makes the file take its place whole, and only then lists it in the catalogue. On failure
  // the backup file is gone and the catalogue is as it was.
  Status Commit();

 private:
  struct State;
  explicit BackupWriter(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace engines
