// The one restorer of the suite: what the restore centre and the tools' restore windows use to take a backup back,
// to look into an archive and to delete an entry with its files. It tells which items could not be restored and why.
#pragma once

#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "engines/backup/catalogue.h"
#include "formats/result.h"
#include "formats/zip.h"

namespace engines {

struct RestoreFailure {
  // A path, a registry dump line, or the backup file itself.
  std::wstring item;
  Status why;
};

struct RestoreReport {
  size_t restored = 0;
  std::vector<RestoreFailure> failed;
  // Set when a stop request ended the restore early.
  bool stopped = false;

  bool Complete() const { return failed.empty() && !stopped; }
  void Fail(std::wstring item, Status why) { failed.push_back({std::move(item), why}); }
  void Take(RestoreReport&& other);
};

// One saved thing of an archive, as its manifest lists it, in manifest order.
struct ArchiveItem {
  enum Kind { kFile, kFolder, kRegistry } kind = kFile;
  // The manifest section ("0000000003.Sfi", "Folder2", "RegistryFile").
  std::wstring section;
  // Where it came from: the file's or folder's full path ("RegistryFile" for the registry data).
  std::wstring longName;
  // The manifest's "Size", where the writer kept one.
  std::wstring sizeText;
};

// Extracts an entry with the first of the passwords that fits; when none does, the failure met with the first.
Result<formats::Bytes> ExtractBytesTrying(const formats::zip::Reader& reader, const formats::zip::Entry& entry,
                                          size_t limit, const std::vector<std::wstring>& passwords);

// The manifest of an archive. error::NotFound for a missing archive, error::InvalidData for one without a manifest.
Result<std::vector<ArchiveItem>> ReadArchiveManifest(std::wstring_view archive);

// Called before each item with the number of items done so far; a window updates its progress there.
using RestoreStep = std::function<void(size_t done, const ArchiveItem& item)>;

// Puts the items back: a file is extracted beside its old path and takes that path only when it is whole, with its
// times and attributes; a file that exists there now is left as it is and reported. A folder is re-created, and
// registry data is imported.
RestoreReport RestoreArchiveItems(std::wstring_view archive, const std::vector<ArchiveItem>& items,
                                  std::stop_token stop = {}, const RestoreStep& step = {});
// Every item of the archive.
RestoreReport RestoreArchive(std::wstring_view archive, std::stop_token stop = {}, const RestoreStep& step = {});
// Imports a registry dump; each line that could not be written is a failure of its own.
RestoreReport RestoreRegistryDump(std::wstring_view file);
// Re-creates the folders of a folder list.
RestoreReport RestoreFolderList(std::wstring_view file);

// Restores a catalogue entry by its Type: the registry cleaner, uninstaller and add-on backups are registry dumps,
// those of the disk cleaner, startup manager and shortcut fixer archives, the empty-folder backups folder lists.
// Any other entry (one-click, spyware remover) restores the files named by its keys, in the order registry,
// shortcuts, startup, spyware; a key that is absent restores nothing.
RestoreReport RestoreEntry(const Catalogue& catalogue, std::wstring_view section);

// The bytes of an entry's backup files: those named by its keys but "Type", or when they add up to nothing, the
// file named like the section.
uint64_t EntrySize(const Catalogue& catalogue, std::wstring_view section);

// Erases the section, then deletes the files named by its keys and the file named like it. The catalogue never
// names a file that is gone; a file that cannot be deleted is reported.
RestoreReport DeleteEntry(const Catalogue& catalogue, std::wstring_view section);

// The catalogue's sections of one Type (any case), newest first.
Result<formats::Strings> EntriesOfType(const Catalogue& catalogue, std::wstring_view type);
// Newest first: descending ordinal order of the names, as the catalogue's housekeeping sorts them.
bool CompareBackupNames(std::wstring_view first, std::wstring_view second);

}  // namespace engines
