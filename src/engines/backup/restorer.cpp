#include "engines/backup/restorer.h"

#include <algorithm>
#include <optional>

#include "components/registry_dump.h"
#include "formats/zip.h"
#include "platform/error.h"
#include "platform/files.h"

namespace engines {

namespace {

constexpr std::wstring_view kManifest = L"tolvane.ini", kRegistryFile = L"RegistryFile";
constexpr size_t kLargestManifest = 64 << 20, kLargestDump = 256 << 20;

FILETIME AsFileTime(uint64_t ticks) { return {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)}; }

// Only a full path can say where a file goes back to.
bool IsFullPath(std::wstring_view path) {
  const std::wstring drive = platform::DriveOf(path);
  return !drive.empty() && path.size() > drive.size() + 1 && path[drive.size()] == L'\\' &&
         !platform::FileNameOf(path).empty();
}

RestoreReport ImportLines(const formats::Strings& lines) {
  RestoreReport report;
  components::TIORegistry io;
  io.ImportSource = components::eiProperty;
  io.RegistryData = lines;
  const Status imported = io.ImportRegistry();
  for (const auto& line : io.FailedLines) report.Fail(line.text, line.reason);
  if (!imported && io.FailedLines.empty()) report.Fail(L"", imported);
  if (imported) ++report.restored;
  return report;
}

class OpenArchive {
 public:
  static Result<OpenArchive> Open(std::wstring_view path) {
    auto file = platform::File::Open(path, platform::File::kRead);
    if (!file) return file.Error();
    OpenArchive archive(std::make_unique<platform::File>(std::move(*file)));
    auto reader = formats::zip::Reader::Open(*archive.file_);
    if (!reader) return reader.Error();
    archive.reader_.emplace(std::move(*reader));
    return archive;
  }
  const formats::zip::Reader& Reader() const { return *reader_; }

 private:
  explicit OpenArchive(std::unique_ptr<platform::File> file) : file_(std::move(file)) {}
  // The reader keeps a reference to the file, so the file must not move.
  std::unique_ptr<platform::File> file_;
  std::optional<formats::zip::Reader> reader_;
};

const std::vector<std::wstring>& Passwords() {
  static const std::vector<std::wstring> passwords = RestorePasswords(BackupPassword());
  return passwords;
}

// Only a password that may not fit lets the next one be tried; a failure to write is what it is. One wrong password
// in 256 passes the header's check byte and then meets data that does not inflate or does not match its checksum,
// so both are tried on too. The user hears what the password set now met, so damage is still told as damage.
bool WrongPassword(Status why) {
  return why == error::WrongPassword || why == error::Checksum || why == error::InvalidData;
}

Status RestoreFile(const formats::zip::Reader& reader, const ArchiveItem& item) {
  if (!IsFullPath(item.longName)) return error::InvalidName;
  // The disk cleaner lists "0000000003.Jfi" for the entry "0000000003.Sfi".
  const std::wstring entryName =
      item.section.substr(0, item.section.size() - platform::ExtensionOf(item.section).size()) + L".Sfi";
  if (!formats::zip::IsPlainName(entryName)) return error::InvalidName;
  const formats::zip::Entry* entry = reader.Find(entryName);
  if (!entry) return error::NotFound;
  const auto present = platform::Attributes(item.longName);
  if (present) return error::FileExists;
  if (!present.Error().NotFound()) return present.Error();
  if (Status made = platform::CreateFolders(platform::ParentFolder(item.longName)); !made) return made;
  Status extracted;
  for (size_t i = 0; i < Passwords().size(); ++i) {
    // What a password that did not fit left unfinished goes with its file, uncommitted.
    auto file = platform::AtomicFile::Create(item.longName);
    if (!file) return file.Error();
    const Status tried = reader.Extract(*entry, *file, Passwords()[i]);
    if (tried) {
      if (Status placed = file->Commit(); !placed) return placed;
      extracted = {};
      break;
    }
    if (!WrongPassword(tried)) return tried;
    // What the password set now met is what the user hears of.
    if (i == 0) extracted = tried;
  }
  if (!extracted) return extracted;
  if (entry->times.modified) {
    const FILETIME written = AsFileTime(entry->times.modified), accessed = AsFileTime(entry->times.accessed),
                   created = AsFileTime(entry->times.created);
    auto file = platform::File::Open(item.longName, platform::File::kReadWrite);
    if (file) Ignore(file->SetTimes(&created, &accessed, &written));
  }
  if (entry->attributes & ~formats::zip::kDirectory) {
    ::SetFileAttributesW(platform::ExtendedPath(item.longName).c_str(),
                         entry->attributes & (formats::zip::kReadOnly | formats::zip::kHidden | formats::zip::kSystem |
                                              formats::zip::kArchive));
  }
  return {};
}

RestoreReport RestoreRegistryEntry(const formats::zip::Reader& reader) {
  RestoreReport report;
  const formats::zip::Entry* entry = reader.Find(kRegistryFile);
  if (!entry) {
    report.Fail(std::wstring(kRegistryFile), error::NotFound);
    return report;
  }
  const auto bytes = ExtractBytesTrying(reader, *entry, kLargestDump, Passwords());
  if (!bytes) {
    report.Fail(std::wstring(kRegistryFile), bytes.Error());
    return report;
  }
  return ImportLines(formats::SplitLines(DecodeText(*bytes)));
}

bool IsRegistryDumpType(std::wstring_view type) {
  return formats::SameText(type, backup_type::kRegistryCleaner) || formats::SameText(type, backup_type::kUninstaller) ||
         formats::SameText(type, backup_type::kBrowserAddOns);
}
bool IsArchiveType(std::wstring_view type) {
  return formats::SameText(type, backup_type::kDiskCleaner) || formats::SameText(type, backup_type::kStartupManager) ||
         formats::SameText(type, backup_type::kShortcutFixer);
}

}  // namespace

Result<formats::Bytes> ExtractBytesTrying(const formats::zip::Reader& reader, const formats::zip::Entry& entry,
                                          size_t limit, const std::vector<std::wstring>& passwords) {
  Status first = error::WrongPassword;
  for (size_t i = 0; i < passwords.size(); ++i) {
    auto bytes = reader.ExtractBytes(entry, limit, passwords[i]);
    if (bytes || !WrongPassword(bytes.Error())) return bytes;
    // What the password set now met is what the user hears of.
    if (i == 0) first = bytes.Error();
  }
  return first;
}

void RestoreReport::Take(RestoreReport&& other) {
  restored += other.restored;
  stopped = stopped || other.stopped;
  for (auto& failure : other.failed) failed.push_back(std::move(failure));
}

Result<std::vector<ArchiveItem>> ReadArchiveManifest(std::wstring_view archive) {
  auto opened = OpenArchive::Open(archive);
  if (!opened) return opened.Error();
  const formats::zip::Entry* entry = opened->Reader().Find(kManifest);
  if (!entry) return error::InvalidData;
  const auto bytes = ExtractBytesTrying(opened->Reader(), *entry, kLargestManifest, Passwords());
  if (!bytes) return bytes.Error();
  const formats::Ini manifest(DecodeText(*bytes));
  std::vector<ArchiveItem> items;
  for (const std::wstring& section : manifest.Sections()) {
    ArchiveItem item{.section = section,
                     .longName = manifest.String(section, L"LongName"),
                     .sizeText = manifest.String(section, L"Size")};
    if (formats::StartsText(section, L"folder")) {
      item.kind = ArchiveItem::kFolder;
    } else if (formats::SameText(section, kRegistryFile)) {
      item.kind = ArchiveItem::kRegistry;
    }
    items.push_back(std::move(item));
  }
  return items;
}

RestoreReport RestoreArchiveItems(std::wstring_view archive, const std::vector<ArchiveItem>& items,
                                  std::stop_token stop, const RestoreStep& step) {
  RestoreReport report;
  auto opened = OpenArchive::Open(archive);
  if (!opened) {
    report.Fail(std::wstring(archive), opened.Error());
    return report;
  }
  for (size_t done = 0; done < items.size(); ++done) {
    if (stop.stop_requested()) {
      report.stopped = true;
      break;
    }
    const ArchiveItem& item = items[done];
    if (step) step(done, item);
    switch (item.kind) {
      case ArchiveItem::kFolder:
        if (Status made = IsFullPath(item.longName) ? platform::CreateFolders(item.longName) : error::InvalidName;
            made) {
          ++report.restored;
        } else {
          report.Fail(item.longName, made);
        }
        break;
      case ArchiveItem::kRegistry: report.Take(RestoreRegistryEntry(opened->Reader())); break;
      case ArchiveItem::kFile:
        if (Status restored = RestoreFile(opened->Reader(), item); restored) {
          ++report.restored;
        } else {
          report.Fail(item.longName, restored);
        }
        break;
    }
  }
  return report;
}

RestoreReport RestoreArchive(std::wstring_view archive, std::stop_token stop, const RestoreStep& step) {
  auto items = ReadArchiveManifest(archive);
  if (!items) {
    RestoreReport report;
    report.Fail(std::wstring(archive), items.Error());
    return report;
  }
  return RestoreArchiveItems(archive, *items, stop, step);
}

RestoreReport RestoreRegistryDump(std::wstring_view file) {
  // Read here rather than by the importer, which would tell a missing file in a message box of its own.
  const auto bytes = platform::ReadWholeFile(file, kLargestDump);
  if (!bytes) {
    RestoreReport report;
    report.Fail(std::wstring(file), bytes.Error());
    return report;
  }
  return ImportLines(formats::SplitLines(DecodeText(*bytes)));
}

RestoreReport RestoreFolderList(std::wstring_view file) {
  RestoreReport report;
  const auto text = platform::ReadTextFile(file);
  if (!text) {
    report.Fail(std::wstring(file), text.Error());
    return report;
  }
  // The list must outlive the loop: its entries are references into it.
  const formats::Ini list(*text);
  for (const auto& entry : list.Entries(L"Folders")) {
    if (Status made = IsFullPath(entry.value) ? platform::CreateFolders(entry.value) : error::InvalidName; made) {
      ++report.restored;
    } else {
      report.Fail(entry.value, made);
    }
  }
  return report;
}

RestoreReport RestoreEntry(const Catalogue& catalogue, std::wstring_view section) {
  RestoreReport report;
  const auto ini = catalogue.Read();
  if (!ini) {
    report.Fail(catalogue.IndexFile(), ini.Error());
    return report;
  }
  const std::wstring type = ini->String(section, backup_key::kType);
  auto file = [&](std::wstring_view name) -> std::optional<std::wstring> {
    auto path = catalogue.FileOf(name);
    if (path) return *path;
    report.Fail(std::wstring(name), path.Error());
    return std::nullopt;
  };
  if (IsRegistryDumpType(type) || IsArchiveType(type) || formats::SameText(type, backup_type::kEmptyFolders)) {
    const auto path = file(section);
    if (!path) return report;
    if (IsRegistryDumpType(type)) return RestoreRegistryDump(*path);
    if (IsArchiveType(type)) return RestoreArchive(*path);
    return RestoreFolderList(*path);
  }
  for (const std::wstring_view key : backup_key::kAll) {
    const std::wstring name = ini->String(section, key);
    if (name.empty()) continue;
    const auto path = file(name);
    if (!path) continue;
    const bool archive = key == backup_key::kShortcuts || key == backup_key::kStartup;
    report.Take(archive ? RestoreArchive(*path) : RestoreRegistryDump(*path));
  }
  return report;
}

uint64_t EntrySize(const Catalogue& catalogue, std::wstring_view section) {
  const auto ini = catalogue.Read();
  if (!ini) return 0;
  uint64_t total = 0;
  for (const auto& entry : ini->Entries(section)) {
    if (formats::SameText(entry.key, backup_key::kType)) continue;
    if (const auto path = catalogue.FileOf(entry.value)) total += platform::FileSize(*path).Or(0);
  }
  if (total == 0) {
    if (const auto path = catalogue.FileOf(section)) total = platform::FileSize(*path).Or(0);
  }
  return total;
}

RestoreReport DeleteEntry(const Catalogue& catalogue, std::wstring_view section) {
  RestoreReport report;
  const auto ini = catalogue.Read();
  if (!ini) {
    report.Fail(catalogue.IndexFile(), ini.Error());
    return report;
  }
  formats::Strings names = {std::wstring(section)};
  for (const auto& entry : ini->Entries(section)) {
    if (!formats::SameText(entry.key, backup_key::kType)) names.push_back(entry.value);
  }
  if (Status erased = catalogue.EraseSection(section); !erased) {
    report.Fail(catalogue.IndexFile(), erased);
    return report;
  }
  for (const std::wstring& name : names) {
    const auto path = catalogue.FileOf(name);
    if (!path) continue;
    const Status deleted = platform::DeleteFileOrLink(*path);
    if (deleted) {
      ++report.restored;
    } else if (!deleted.NotFound()) {
      report.Fail(*path, deleted);
    }
  }
  return report;
}

Result<formats::Strings> EntriesOfType(const Catalogue& catalogue, std::wstring_view type) {
  const auto ini = catalogue.Read();
  if (!ini) return ini.Error();
  formats::Strings names;
  for (std::wstring& name : ini->Sections()) {
    if (formats::SameText(ini->String(name, backup_key::kType), type)) names.push_back(std::move(name));
  }
  std::ranges::sort(names, CompareBackupNames);
  return names;
}

bool CompareBackupNames(std::wstring_view first, std::wstring_view second) { return first > second; }

}  // namespace engines
