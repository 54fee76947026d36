#include "startup_changes.h"

#include <shlobj.h>

#include "engines/backup/backup_writer.h"
#include "engines/startup/startup_locations.h"
#include "formats/strings.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/handle.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "platform/walk.h"

namespace startup {
namespace {

bool Fine(Status status) { return status || status.NotFound(); }

// The twin folder is hidden, so that the files switched off there do not catch the eye in Explorer.
Status MakeTwinFolder(std::wstring_view live) {
  const std::wstring twin = engines::DisabledTwin(live);
  if (Status made = platform::CreateFolders(twin); !made) return made;
  const std::wstring path = platform::ExtendedPath(twin);
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_HIDDEN) &&
      !::SetFileAttributesW(path.c_str(), attributes | FILE_ATTRIBUTE_HIDDEN)) {
    return platform::LastError();
  }
  return {};
}

Status SwitchValue(const TStartupItem& item, bool on) {
  const std::wstring from = CurrentPlace(item);
  const std::wstring to = on ? item.location : engines::DisabledTwin(item.location);
  auto source = platform::RegKey::Open(item.root, from, KEY_QUERY_VALUE | KEY_SET_VALUE);
  if (!source) return source.Error();
  const auto value = source->Read(item.name);
  if (!value) return value.Error();
  auto target = platform::RegKey::Create(item.root, to);
  if (!target) return target.Error();
  if (Status written = target->Write(*value); !written) return written;
  return source->DeleteValue(item.name);
}

Status SwitchFile(const TStartupItem& item, bool on) {
  const std::wstring twin = engines::DisabledTwin(item.location);
  if (on) {
    return platform::MovePath(platform::JoinPath(twin, item.fileName), platform::JoinPath(item.location, item.fileName),
                              false);
  }
  if (Status made = MakeTwinFolder(item.location); !made) return made;
  return platform::MovePath(platform::JoinPath(item.location, item.fileName), platform::JoinPath(twin, item.fileName),
                            true);
}

bool ValueExists(HKEY root, std::wstring_view key, std::wstring_view name) {
  const auto open = platform::RegKey::Open(root, key);
  return open && open->HasValue(name);
}

// Whether a shortcut of that name lies in the folder of `kind`, switched on or off.
bool ShortcutExists(int kind, std::wstring_view name) {
  const std::wstring live = KindLocation(kind), file = ShortcutFileName(name);
  return platform::FileExists(platform::JoinPath(live, file)) ||
         platform::FileExists(platform::JoinPath(engines::DisabledTwin(live), file));
}

// The entry that a command becomes at `kind`, on or off; nothing is written yet.
TStartupItem EntryAt(int kind, std::wstring_view name, std::wstring_view command, bool enabled) {
  TStartupItem entry{.name = std::wstring(name),
                     .command = std::wstring(command),
                     .enabled = enabled,
                     .kind = kind,
                     .itemType = IsFolderKind(kind) ? kFolderItem : kRegistryItem,
                     .root = KindRoot(kind),
                     .location = KindLocation(kind)};
  entry.programPath = engines::SplitStartupCommand(command).value_or(L"");
  entry.iconIndex =
      entry.programPath.empty() ? platform::TypeIconIndex(L"1.exe") : platform::FileIconIndex(entry.programPath);
  return entry;
}

bool IsShortcutFile(std::wstring_view file) { return formats::SameText(platform::ExtensionOf(file), L".lnk"); }

// Writes a shortcut to `target`. With a `base` shortcut it starts from that one, so that its icon, its hot key, its
// window state and, while the target stays, its working folder are kept.
Status SaveShortcut(std::wstring_view target, std::wstring_view arguments, std::wstring_view linkFile,
                    std::wstring_view description, const std::wstring* base) {
  if (!base) return CreateShortcut(target, arguments, linkFile, description);
  platform::ComScope com;
  platform::ComPtr<IShellLinkW> link;
  HRESULT result = ::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.PutVoid());
  if (FAILED(result)) return platform::FromHresult(result);
  platform::ComPtr<IPersistFile> persist;
  if (FAILED(result = link->QueryInterface(IID_IPersistFile, persist.PutVoid()))) return platform::FromHresult(result);
  if (FAILED(result = persist->Load(base->c_str(), STGM_READ))) return platform::FromHresult(result);
  const auto old = platform::ReadShellLink(*base);
  const std::wstring path(target), args(arguments);
  if (!old || !formats::SameText(old->target, target)) {
    link->SetPath(path.c_str());
    link->SetWorkingDirectory(platform::ParentFolder(target).c_str());
  }
  link->SetArguments(args.c_str());
  result = persist->Save(std::wstring(linkFile).c_str(), FALSE);
  return FAILED(result) ? platform::FromHresult(result) : Status();
}

// A shortcut to the command's program, at the entry's current place; the entry then names the shortcut as the scan
// would. An edited shortcut is written from the old one.
Status WriteShortcut(TStartupItem& entry, const std::wstring* base = nullptr) {
  if (entry.location.empty()) return error::NotFound;
  if (!IsPlainFileName(entry.name)) return error::InvalidName;
  if (!entry.enabled) {
    if (Status made = MakeTwinFolder(entry.location); !made) return made;
  }
  if (entry.fileName.empty()) entry.fileName = ShortcutFileName(entry.name);
  const engines::ProgramAndArguments split = engines::SplitCommandLine(entry.command);
  if (Status made = SaveShortcut(split.program, split.arguments, CurrentFile(entry), entry.name, base); !made) {
    return made;
  }
  entry.name = entry.fileName.substr(0, entry.fileName.size() - 4);
  entry.programPath = split.program;
  entry.command = QuoteShortcutCommand(split.program + L" " + split.arguments, split.program);
  return {};
}

// An edit that leaves the entry as it is: the same name, place and command, a kept file's command also when it
// names that file in another way.
bool Unchanged(const EntryInput& input, const TStartupItem& old) {
  if (!formats::SameText(formats::Trim(input.name), old.name) || input.kind != old.kind) return false;
  if (formats::SameText(formats::Trim(input.command), formats::Trim(old.command))) return true;
  if (!old.IsFolder() || IsShortcutFile(old.fileName)) return false;
  const engines::ProgramAndArguments split = engines::SplitCommandLine(input.command);
  return split.found && split.arguments.empty() && formats::SameText(split.program, CurrentFile(old));
}

Status WriteValue(const TStartupItem& entry, uint32_t type) {
  auto key = platform::RegKey::Create(entry.root, CurrentPlace(entry));
  if (!key) return key.Error();
  return key->WriteString(entry.name, entry.command, type);
}

}  // namespace

Result<std::wstring> TakeFirstChangeBackup(const engines::Catalogue& catalogue) {
  auto writer = engines::BackupWriter::Open(catalogue, engines::BackupKind::kArchive,
                                            engines::BackupPlace::Own(engines::backup_type::kStartupManager));
  if (!writer) return writer.Error();
  uint64_t counter = 0;
  for (const engines::StartupLocation& place : engines::StartupLocations()) {
    const std::wstring live = engines::StartupLocationPath(place);
    if (live.empty()) continue;
    for (const std::wstring& path : {live, engines::DisabledTwin(live)}) {
      if (!place.IsFolder()) {
        if (Status saved = writer->AddRegistryKey(place.root, path); !Fine(saved)) return saved;
        continue;
      }
      Status added;
      const Status walked = platform::Walk(path, {.recurse = false}, [&](const platform::WalkEntry& found) {
        if (found.IsFolder()) return platform::WalkStep::kContinue;
        added = writer->AddFile(found.path, ++counter);
        return added ? platform::WalkStep::kContinue : platform::WalkStep::kStop;
      });
      if (!added) return added;
      if (!Fine(walked)) return walked;
    }
  }
  if (Status saved = writer->AddRegistryKey(HKEY_CURRENT_USER, engines::DelayItemsKey()); !Fine(saved)) return saved;
  if (Status committed = writer->Commit(); !committed) return committed;
  return writer->Name();
}

Status SwitchEntry(TStartupItem& item, bool on) {
  if (item.enabled == on || item.IsDelayed()) {
    item.enabled = on;
    return {};
  }
  const Status switched = item.IsFolder() ? SwitchFile(item, on) : SwitchValue(item, on);
  if (switched) item.enabled = on;
  return switched;
}

Status RemoveEntry(const TStartupItem& item) {
  if (item.IsDelayed()) return engines::DeleteDelayItem(item.order);
  if (item.IsFolder()) {
    const Status deleted = platform::DeleteFileOrLink(CurrentFile(item));
    return deleted.NotFound() ? Status() : deleted;
  }
  auto key = platform::RegKey::Open(item.root, CurrentPlace(item), KEY_QUERY_VALUE | KEY_SET_VALUE);
  if (!key) return key.Error().NotFound() ? Status() : key.Error();
  const Status deleted = key->DeleteValue(item.name);
  return deleted.NotFound() ? Status() : deleted;
}

Status CreateShortcut(std::wstring_view target, std::wstring_view arguments, std::wstring_view linkFile,
                      std::wstring_view description) {
  if (!formats::SameText(platform::ExtensionOf(linkFile), L".lnk")) return error::InvalidName;
  platform::ComScope com;
  platform::ComPtr<IShellLinkW> link;
  HRESULT result = ::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.PutVoid());
  if (FAILED(result)) return platform::FromHresult(result);
  const std::wstring path(target), folder = platform::ParentFolder(target), args(arguments), text(description);
  link->SetPath(path.c_str());
  link->SetArguments(args.c_str());
  link->SetWorkingDirectory(folder.c_str());
  link->SetDescription(text.c_str());
  platform::ComPtr<IPersistFile> persist;
  if (FAILED(result = link->QueryInterface(IID_IPersistFile, persist.PutVoid()))) {
    return platform::FromHresult(result);
  }
  return FAILED(result = persist->Save(std::wstring(linkFile).c_str(), FALSE)) ? platform::FromHresult(result)
                                                                               : Status();
}

std::wstring ShortcutFileName(std::wstring_view name) {
  if (formats::EndsText(name, L".lnk")) return std::wstring(name);
  return std::wstring(name) + L".lnk";
}

bool IsPlainFileName(std::wstring_view name) {
  const std::wstring trimmed = formats::Trim(name);
  if (trimmed.empty() || trimmed == L"." || trimmed == L"..") return false;
  return name.find_first_of(L"\\/:*?\"<>|") == std::wstring_view::npos;
}

Result<TStartupItem> PlaceEntry(const EntryInput& input, const TStartupItem* replacing) {
  if (replacing && replacing->IsDelayed()) return error::InvalidArgument;
  if (replacing && Unchanged(input, *replacing)) return *replacing;
  // A file of the user's own in a StartUp folder is the entry: it is neither renamed, nor moved, nor replaced.
  if (replacing && replacing->IsFolder() && !IsShortcutFile(replacing->fileName)) return error::NotSupported;
  TStartupItem entry = EntryAt(input.kind, input.name, input.command, !replacing || replacing->enabled);
  if (entry.location.empty()) return error::NotFound;
  if (entry.IsFolder() && !IsPlainFileName(input.name)) return error::InvalidName;
  if (entry.IsFolder()) {
    // A shortcut that keeps its name keeps its file.
    const bool sameFile = replacing && replacing->IsFolder() && replacing->kind == entry.kind &&
                          formats::SameText(ShortcutFileName(entry.name), replacing->fileName);
    entry.fileName = sameFile ? replacing->fileName : ShortcutFileName(entry.name);
  }
  // Where the edited entry lies itself it is simply written over; anywhere else a name taken is a refusal.
  const auto isOld = [&](const TStartupItem& candidate) {
    if (!replacing || replacing->IsFolder() != candidate.IsFolder()) return false;
    if (candidate.IsFolder()) return formats::SameText(CurrentFile(*replacing), CurrentFile(candidate));
    return replacing->root == candidate.root && formats::SameText(CurrentPlace(*replacing), CurrentPlace(candidate)) &&
           formats::SameText(replacing->name, candidate.name);
  };
  for (const bool on : {true, false}) {
    TStartupItem there = entry;
    there.enabled = on;
    const bool taken = there.IsFolder() ? platform::FileExists(CurrentFile(there))
                                        : ValueExists(there.root, CurrentPlace(there), there.name);
    if (taken && !isOld(there)) return error::FileExists;
  }
  uint32_t type = REG_SZ;
  if (replacing && !replacing->IsFolder()) {
    const auto old = platform::RegKey::Open(replacing->root, CurrentPlace(*replacing));
    const auto value = old ? old->Read(replacing->name) : Result<formats::RegValue>(error::NotFound);
    if (value && (value->type == REG_SZ || value->type == REG_EXPAND_SZ)) type = value->type;
  }
  if (entry.IsFolder()) {
    const std::wstring base = replacing && replacing->IsFolder() ? CurrentFile(*replacing) : std::wstring();
    if (Status made = WriteShortcut(entry, base.empty() ? nullptr : &base); !made) return made;
  } else if (Status written = WriteValue(entry, type); !written) {
    return written;
  }
  if (replacing && !isOld(entry)) {
    if (Status removed = RemoveEntry(*replacing); !removed) return removed;
  }
  if (replacing) entry.comment = replacing->comment;
  return entry;
}

Result<TStartupItem> MoveToDelayed(const TStartupItem& entry, int order) {
  TStartupItem delayed = entry;
  delayed.itemType = kDelayedItem;
  delayed.order = order;
  delayed.delay = 30;
  delayed.root = nullptr;
  const bool keptFile = entry.IsFolder() && !IsShortcutFile(entry.fileName);
  if (keptFile) {
    // The file itself is the program: it moves to the twin, where Windows does not start it, and runs from there.
    const std::wstring twin = engines::DisabledTwin(entry.location);
    const std::wstring kept = platform::JoinPath(twin, entry.fileName);
    if (entry.enabled) {
      if (Status made = MakeTwinFolder(entry.location); !made) return made;
      if (Status moved = platform::MovePath(CurrentFile(entry), kept, false); !moved) return moved;
    }
    delayed.programPath = kept;
    delayed.command = QuotedProgram(kept);
    if (Status written = engines::WriteDelayItem(ToDelayItem(delayed)); !written) {
      if (entry.enabled) Ignore(platform::MovePath(kept, CurrentFile(entry), false));
      return written;
    }
    return delayed;
  }
  if (Status written = engines::WriteDelayItem(ToDelayItem(delayed)); !written) return written;
  if (Status removed = RemoveEntry(entry); !removed) {
    Ignore(engines::DeleteDelayItem(order));
    return removed;
  }
  return delayed;
}

Result<TStartupItem> MoveBack(const TStartupItem& delayed) {
  TStartupItem entry = EntryAt(delayed.kind, delayed.name, delayed.command, delayed.enabled);
  entry.comment = delayed.comment;
  entry.rating = delayed.rating;
  if (entry.location.empty()) return error::NotFound;
  if (!entry.IsFolder()) {
    auto key = platform::RegKey::Create(entry.root, CurrentPlace(entry));
    if (!key) return key.Error();
    if (const auto present = key->ReadString(entry.name)) {
      if (*present == entry.command) return entry;
      return error::FileExists;
    }
    // The store keeps no type: a command that names variables goes back as one that Windows expands.
    const uint32_t type = entry.command.find(L'%') != std::wstring::npos ? REG_EXPAND_SZ : REG_SZ;
    if (Status written = key->WriteString(entry.name, entry.command, type); !written) return written;
    return entry;
  }
  // A program that was kept in the twin goes back to its folder as the file it was.
  const std::wstring twin = engines::DisabledTwin(entry.location);
  std::wstring program = formats::Trim(delayed.command);
  if (program.size() >= 2 && program.front() == L'"' && program.back() == L'"')
    program = program.substr(1, program.size() - 2);
  if (formats::SameText(platform::ExcludeTrailingSlash(platform::ParentFolder(program)), twin) &&
      formats::SameText(platform::FileNameOf(program), delayed.name) && platform::FileExists(program)) {
    entry.fileName = delayed.name;
    if (entry.enabled) {
      if (Status moved = platform::MovePath(program, platform::JoinPath(entry.location, entry.fileName), false);
          !moved) {
        return moved;
      }
    }
    entry.command = CurrentFile(entry);
    entry.programPath = entry.command;
    entry.iconIndex = platform::FileIconIndex(entry.programPath);
    return entry;
  }
  if (ShortcutExists(entry.kind, entry.name)) return error::FileExists;
  if (Status made = WriteShortcut(entry); !made) return made;
  return entry;
}

}  // namespace startup
