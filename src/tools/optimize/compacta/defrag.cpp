#include "defrag.h"

#include "formats/ini.h"
#include "foundation/file_info.h"
#include "platform/files.h"

namespace compacta {

HiveSaver::HiveSaver(HiveSystem& system, const std::vector<HiveEntry>& entries)
    : system_(system), entries_(entries), saved_(entries.size(), false) {}

void HiveSaver::Execute() {
  Ignore(system_.EnablePrivilege(L"SeBackupPrivilege"));
  const size_t count = entries_.size();
  target_ = TargetBefore(0, count);
  progress_.SetPosition(0);
  for (size_t i = 0; i < count; ++i) {
    const std::optional<HiveKey> key = HiveKeyOf(entries_[i].key);
    if (!key) continue;
    // A copy of an earlier run must never stand in for this one, also when this hive cannot be saved.
    const Status removed = platform::DeleteFileOrLink(entries_[i].copy);
    if (!removed && !removed.NotFound()) {
      outcome_ = kFailed;
      break;
    }
    const HiveSystem::SaveResult result = system_.SaveHive(key->root, key->subkey, entries_[i].copy);
    if (result.opened && !result.saved) {
      outcome_ = kFailed;
      break;
    }
    saved_[i] = result.opened;
    target_ = TargetBefore(i + 1, count);
    progress_.SetPosition(TargetBefore(i, count));
    if (Terminated()) {
      outcome_ = kCancelled;
      break;
    }
  }
}

int64_t HivesSize(const std::vector<HiveEntry>& entries) {
  int64_t size = 0;
  for (const HiveEntry& entry : entries) size += foundation::GetFileSize64(entry.file);
  return size;
}

int64_t CopiesSize(const std::vector<HiveEntry>& entries) {
  int64_t size = 0;
  for (const HiveEntry& entry : entries) size += foundation::GetFileSize64(entry.copy);
  return size;
}

Replacement ReplaceHives(HiveSystem& system, const std::vector<HiveEntry>& entries, const std::vector<bool>& saved) {
  Replacement replacement{std::vector<bool>(entries.size(), false), {}};
  Ignore(system.EnablePrivilege(L"SeRestorePrivilege"));
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i >= saved.size() || !saved[i] || foundation::GetFileSize64(entries[i].copy) == 0) continue;
    const std::optional<HiveKey> key = HiveKeyOf(entries[i].key);
    if (!key) continue;
    const std::wstring old = entries[i].file + L".tbck";
    if (const Status removed = platform::DeleteFileOrLink(old); !removed && !removed.NotFound()) {
      replacement.failure = removed;
      break;
    }
    if (const Status replaced = system.ReplaceHive(key->root, key->subkey, entries[i].copy, old); !replaced) {
      replacement.failure = replaced;
      break;
    }
    replacement.scheduled[i] = true;
  }
  return replacement;
}

void DeleteCopies(const std::vector<HiveEntry>& entries, const std::vector<bool>& keep) {
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i < keep.size() && keep[i]) continue;
    Ignore(platform::DeleteFileOrLink(entries[i].copy));
  }
}

Status WriteSuccessFlag(std::wstring_view programFolder) {
  const std::wstring path = platform::JoinPath(programFolder, L"settings.ini");
  formats::Ini ini;
  if (Result<std::wstring> text = platform::ReadTextFile(path, 1 << 20)) {
    ini = formats::Ini(*text);
  } else if (!text.Error().NotFound()) {
    return text.Error();
  }
  ini.Set(L"Compacta", L"Success", L"1");
  std::string bytes = formats::ToUtf8(ini.ToText());
  bool ascii = true;
  for (const char c : bytes) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  // The programs read UTF-8 with its mark; plain ASCII needs none, as the file is shipped.
  if (!ascii) bytes.insert(0, "\xEF\xBB\xBF");
  return platform::WriteWholeFile(path, formats::AsBytes(bytes));
}

}  // namespace compacta
