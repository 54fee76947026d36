#include "engines/backup/backup_writer.h"

#include <algorithm>
#include <optional>

#include "components/registry_dump.h"
#include "formats/zip.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/registry.h"

namespace engines {

namespace {

constexpr std::wstring_view kManifest = L"tolvane.ini", kRegistryFile = L"RegistryFile", kLongName = L"LongName";

uint64_t Ticks(const FILETIME& time) { return uint64_t{time.dwHighDateTime} << 32 | time.dwLowDateTime; }

uint32_t DosTimeOf(const FILETIME& written) {
  FILETIME local;
  WORD date = 0, time = 0;
  if (!::FileTimeToLocalFileTime(&written, &local) || !::FileTimeToDosDateTime(&local, &date, &time)) {
    return formats::zip::kEarliestDosTime;
  }
  return uint32_t{date} << 16 | time;
}

// The archive writer hands over each header and block on its own; thousands of small files would otherwise cost a
// system call each.
class BufferedSink final : public formats::Sink {
 public:
  explicit BufferedSink(formats::Sink& to) : to_(to) { buffer_.reserve(kSize); }
  Status Write(formats::ByteView bytes) override {
    if (buffer_.size() + bytes.size() > kSize) {
      if (Status flushed = Flush(); !flushed) return flushed;
      if (bytes.size() >= kSize) return to_.Write(bytes);
    }
    formats::Append(buffer_, bytes);
    return {};
  }
  Status Flush() {
    if (buffer_.empty()) return {};
    const Status written = to_.Write(buffer_);
    buffer_.clear();
    return written;
  }

 private:
  static constexpr size_t kSize = 1 << 20;
  formats::Sink& to_;
  formats::Bytes buffer_;
};

}  // namespace

struct BackupWriter::State {
  State(const Catalogue& catalogue, BackupKind kind, BackupPlace place, std::wstring name)
      : catalogue(catalogue), kind(kind), place(std::move(place)), name(std::move(name)) {
    dump.ExportDestination = components::eiProperty;
  }
  ~State() {
    zip.reset();
    buffered.reset();
    file.reset();
    // The name was held by an empty file; a backup that was not committed gives it up.
    if (!committed) ::DeleteFileW(platform::ExtendedPath(catalogue.Folder() + name).c_str());
  }

  Catalogue catalogue;
  BackupKind kind;
  BackupPlace place;
  std::wstring name;
  // The archive is written as its files are added, beside its place; the writer is destroyed first.
  std::optional<platform::AtomicFile> file;
  std::optional<BufferedSink> buffered;
  std::unique_ptr<formats::zip::Writer> zip;
  // The manifest of an archive, or the folder list; built in memory and stored from bytes.
  formats::Ini manifest;
  components::TIORegistry dump;
  bool committed = false;
};

Result<std::wstring> OpenBackupSession(const Catalogue& catalogue, std::wstring_view type) {
  auto name = catalogue.ReserveName();
  if (!name) return name;
  const Status listed = catalogue.Set(*name, backup_key::kType, type);
  // The section now holds the name; the empty file that held it until then would only be clutter.
  ::DeleteFileW(platform::ExtendedPath(catalogue.Folder() + *name).c_str());
  if (!listed) return listed;
  return name;
}

Status CloseBackupSession(const Catalogue& catalogue, std::wstring_view section) {
  if (section.empty()) return {};
  const auto catalogued = catalogue.Read();
  if (!catalogued) return catalogued.Error();
  const auto holdsNothing = [section](const formats::Ini& ini) {
    return std::ranges::all_of(ini.Entries(section), [](const formats::Ini::Entry& entry) {
      return formats::SameText(entry.key, backup_key::kType);
    });
  };
  if (!catalogued->HasSection(section) || !holdsNothing(*catalogued)) return {};
  // Looked at again under the catalogue's lock, in case a backup was listed since.
  return catalogue.Update([&](formats::Ini& ini) {
    if (holdsNothing(ini)) ini.EraseSection(section);
  });
}

std::wstring SavedFileEntry(uint64_t number, std::wstring_view extension) {
  return formats::Padded(number, 10) + std::wstring(extension);
}

BackupWriter::BackupWriter(std::unique_ptr<State> state) : state_(std::move(state)) {}
BackupWriter::BackupWriter(BackupWriter&&) noexcept = default;
BackupWriter& BackupWriter::operator=(BackupWriter&&) noexcept = default;
BackupWriter::~BackupWriter() = default;

Result<BackupWriter> BackupWriter::Open(const Catalogue& catalogue, BackupKind kind, BackupPlace place) {
  if (place.type.empty() && (place.section.empty() || place.key.empty())) return error::InvalidArgument;
  auto name = catalogue.ReserveName();
  if (!name) return name.Error();
  auto state = std::make_unique<State>(catalogue, kind, std::move(place), std::move(*name));
  if (kind == BackupKind::kArchive) {
    auto file = platform::AtomicFile::Create(catalogue.Folder() + state->name);
    if (!file) return file.Error();
    state->file.emplace(std::move(*file));
    state->buffered.emplace(*state->file);
    state->zip = std::make_unique<formats::zip::Writer>(*state->buffered, BackupPassword());
  }
  return BackupWriter(std::move(state));
}

const std::wstring& BackupWriter::Name() const { return state_->name; }
std::wstring BackupWriter::FilePath() const { return state_->catalogue.Folder() + state_->name; }

Status BackupWriter::AddRegistryKey(HKEY root, std::wstring_view key) {
  return state_->dump.ExportRegistry(platform::RootKeyToName(root), key, L"", true);
}

Status BackupWriter::AddRegistryValue(HKEY root, std::wstring_view key, std::wstring_view valueName) {
  return state_->dump.ExportRegistry(platform::RootKeyToName(root), key, valueName, L"", true);
}

Status BackupWriter::AddFile(std::wstring_view path, uint64_t number, const Keys& extra,
                             std::wstring_view sectionExtension) {
  if (state_->kind != BackupKind::kArchive) return error::InvalidArgument;
  // The attributes and times by name: asking the open file for them costs several times the reading under Wine.
  WIN32_FILE_ATTRIBUTE_DATA information;
  if (!::GetFileAttributesExW(platform::ExtendedPath(path).c_str(), GetFileExInfoStandard, &information)) {
    return platform::LastError();
  }
  auto file = platform::File::Open(path, platform::File::kRead);
  if (!file) return file.Error();
  formats::zip::NewEntry entry;
  entry.name = SavedFileEntry(number);
  entry.attributes = information.dwFileAttributes &
                     (formats::zip::kReadOnly | formats::zip::kHidden | formats::zip::kSystem | formats::zip::kArchive);
  entry.dosTime = DosTimeOf(information.ftLastWriteTime);
  entry.times = {Ticks(information.ftLastWriteTime), Ticks(information.ftLastAccessTime),
                 Ticks(information.ftCreationTime)};
  if (Status stored = state_->zip->Add(entry, *file); !stored) return stored;
  const std::wstring section = SavedFileEntry(number, sectionExtension);
  state_->manifest.Set(section, kLongName, path);
  for (const auto& [key, value] : extra) state_->manifest.Set(section, key, value);
  return {};
}

Status BackupWriter::AddFolder(std::wstring_view path, uint64_t number) {
  switch (state_->kind) {
    case BackupKind::kArchive: state_->manifest.Set(L"Folder" + std::to_wstring(number), kLongName, path); return {};
    case BackupKind::kFolderList: state_->manifest.Set(L"Folders", std::to_wstring(number), path); return {};
    case BackupKind::kRegistryDump: break;
  }
  return error::InvalidArgument;
}

bool BackupWriter::Empty() const { return state_->dump.RegistryData.empty() && state_->manifest.Sections().empty(); }

Status BackupWriter::Commit() {
  State& state = *state_;
  if (state.committed) return error::InvalidArgument;
  const std::wstring path = FilePath();
  Status written;
  switch (state.kind) {
    case BackupKind::kRegistryDump: written = components::SaveRegistryDump(path, state.dump.RegistryData); break;
    case BackupKind::kFolderList: written = platform::WriteWholeFile(path, EncodeText(state.manifest.ToText())); break;
    case BackupKind::kArchive:
      if (!state.dump.RegistryData.empty()) {
        state.manifest.Set(kRegistryFile, kLongName, kRegistryFile);
        written = state.zip->Add({.name = std::wstring(kRegistryFile)},
                                 EncodeText(formats::JoinLines(state.dump.RegistryData)));
      }
      if (written) written = state.zip->Add({.name = std::wstring(kManifest)}, EncodeText(state.manifest.ToText()));
      if (written) written = state.zip->Finish();
      if (written) written = state.buffered->Flush();
      if (written) written = state.file->Commit();
      break;
  }
  if (written) {
    written = state.place.type.empty() ? state.catalogue.Set(state.place.section, state.place.key, state.name)
                                       : state.catalogue.Set(state.name, backup_key::kType, state.place.type);
  }
  if (!written) {
    // Nothing may be listed that is not whole, and nothing unlisted stays behind.
    state.zip.reset();
    state.buffered.reset();
    state.file.reset();
    return written;
  }
  state.committed = true;
  return {};
}

}  // namespace engines
