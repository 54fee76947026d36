#include "repair.h"

#include <algorithm>
#include <cmath>

#include "engines/backup/backup_writer.h"
#include "formats/strings.h"
#include "platform/registry.h"
#include "texts.h"

namespace corvand {
namespace {

constexpr std::wstring_view kMruList = L"MRUList";
constexpr std::wstring_view kStartMenuOrder = L"START MENU2\\PROGRAMS\\";

bool ContainsStartMenuOrder(std::wstring_view path) {
  return formats::Upper(std::wstring(path)).find(kStartMenuOrder) != std::wstring::npos;
}

std::wstring Trimmed(std::wstring_view path) {
  std::wstring text = formats::Trim(path);
  while (text.ends_with(L'\\')) text.pop_back();
  return text;
}

// The highest parent that the tidying after deleting `key` could remove: the last one that still names the order.
std::wstring TopmostOrderKey(std::wstring_view key) {
  std::wstring path = Trimmed(key), top;
  while (ContainsStartMenuOrder(path)) {
    top = path;
    const size_t cut = path.rfind(L'\\');
    if (cut == path.npos) break;
    path.resize(cut);
  }
  return top;
}

// Removes the parents that the deletion left without subkeys, up to the last one that still names the order.
void RemoveEmptiedParents(HKEY root, std::wstring_view key) {
  std::wstring path = Trimmed(key);
  const size_t first = path.rfind(L'\\');
  if (first == path.npos) return;
  path.resize(first);
  while (ContainsStartMenuOrder(path)) {
    if (const auto open = platform::RegKey::Open(root, path)) {
      if (!open->SubKeyNames().Or({}).empty()) return;
    }
    if (!platform::DeleteKeyTree(root, path)) return;
    const size_t cut = path.rfind(L'\\');
    if (cut == path.npos) return;
    path.resize(cut);
  }
}

Status RebuildMruList(platform::RegKey& key) {
  const auto current = key.ReadString(kMruList);
  if (!current) return {};
  formats::Strings remaining;
  for (const std::wstring& name : key.ValueNames().Or({})) {
    if (formats::Upper(name) != formats::Upper(std::wstring(kMruList))) remaining.push_back(name);
  }
  return key.WriteString(kMruList, RebuiltMruList(*current, remaining));
}

std::wstring ItemText(const foundation::RegData& issue) {
  std::wstring text = platform::RootKeyToName(issue.root) + issue.key;
  if (issue.kind == foundation::IssueKind::kValue) text += L"\\" + issue.valueName;
  return text;
}

Status AddToBackup(engines::BackupWriter& writer, const Group& group, const Item& item) {
  const foundation::RegData& issue = item.issue;
  Status saved;
  if (issue.kind == foundation::IssueKind::kValue) {
    saved = writer.AddRegistryValue(issue.root, issue.key, issue.valueName);
    // The rebuilt list is changed too, so it is kept as it was.
    if (saved && group.image == kHistoryImage) {
      const Status list = writer.AddRegistryValue(issue.root, issue.key, kMruList);
      if (!list.NotFound()) saved = list;
    }
  } else {
    // The parents that the tidying may remove hold the key itself.
    std::wstring top = group.image == kStartMenuImage ? TopmostOrderKey(issue.key) : std::wstring();
    if (top.empty()) top = issue.key;
    saved = writer.AddRegistryKey(issue.root, top);
  }
  return saved.NotFound() ? Status() : saved;
}

Status RepairItem(const Group& group, const Item& item) {
  const foundation::RegData& issue = item.issue;
  if (issue.kind == foundation::IssueKind::kKey) {
    if (platform::KeyPath(issue.key).empty()) return error::InvalidName;
    // Gone already is repaired; a key that cannot be opened is not.
    if (const Status deleted = platform::DeleteKeyTree(issue.root, issue.key); !deleted) {
      return deleted.NotFound() ? Status() : deleted;
    }
    if (group.image == kStartMenuImage) RemoveEmptiedParents(issue.root, issue.key);
    return {};
  }
  auto key = platform::RegKey::Open(issue.root, issue.key, KEY_READ | KEY_WRITE);
  if (!key) return key.Error().NotFound() ? Status() : key.Error();
  if (key->HasValue(issue.valueName)) {
    if (const Status deleted = key->DeleteValue(issue.valueName); !deleted) return deleted;
  }
  return group.image == kHistoryImage ? RebuildMruList(*key) : Status();
}

}  // namespace

std::wstring RebuiltMruList(std::wstring_view mruList, const formats::Strings& remaining) {
  std::wstring rebuilt;
  for (wchar_t letter : mruList) {
    const bool kept = std::ranges::any_of(remaining, [letter](const std::wstring& name) {
      return name.size() == 1 && std::towupper(name[0]) == std::towupper(letter);
    });
    if (kept && rebuilt.find(letter) == rebuilt.npos) rebuilt += letter;
  }
  return rebuilt;
}

RepairReport RepairGroups(std::vector<Group>& groups, const RepairOptions& options, std::stop_token stop,
                          ScanProgress& progress) {
  RepairReport report;
  size_t total = 0;
  for (const Group& group : groups) total += group.items.size();
  if (options.backup) {
    progress.section.Set(0, foundation::Text(text::BackingUp));
    progress.key.Set(0, {});
    auto writer = engines::BackupWriter::Open(options.catalogue, engines::BackupKind::kRegistryDump,
                                              engines::BackupPlace::Own(engines::backup_type::kRegistryCleaner));
    if (!writer) {
      report.backup = writer.Error();
      return report;
    }
    for (const Group& group : groups) {
      for (const Item& item : group.items) {
        if (!item.checked) continue;
        if (const Status saved = AddToBackup(*writer, group, item); !saved) {
          report.backup = saved;
          report.failed.push_back({ItemText(item.issue), saved});
          return report;
        }
      }
    }
    if (const Status committed = writer->Commit(); !committed) {
      report.backup = committed;
      return report;
    }
  }
  size_t done = 0;
  for (Group& group : groups) {
    if (stop.stop_requested()) break;
    // A group that is only partly ticked keeps the label of the one before.
    if (std::ranges::all_of(group.items, [](const Item& item) { return item.checked; })) {
      progress.section.SetStatus(foundation::Text(text::RepairingEntry) + L" " + group.caption + L"...");
      progress.key.SetStatus({});
    }
    for (Item& item : group.items) {
      if (stop.stop_requested()) break;
      if (!item.checked) continue;
      const bool value = item.issue.kind == foundation::IssueKind::kValue;
      const std::wstring status =
          value ? foundation::Text(text::DeletingValueStatus) + L" " + item.issue.key + L" - " + item.issue.valueName
                : foundation::Text(text::DeletingKeyStatus) + L" " + item.issue.key;
      if (const Status repaired = RepairItem(group, item); repaired) {
        item.repaired = true;
        ++report.repaired;
      } else {
        report.failed.push_back({ItemText(item.issue), repaired});
      }
      ++done;
      const int position = static_cast<int>(done * 100 / std::max<size_t>(total, 1));
      progress.key.Set(position, status);
      progress.section.SetPosition(position);
    }
  }
  report.stopped = stop.stop_requested();
  return report;
}

void RemoveRepaired(std::vector<Group>& groups) {
  for (Group& group : groups) std::erase_if(group.items, [](const Item& item) { return item.repaired; });
  std::erase_if(groups, [](const Group& group) { return group.items.empty(); });
}

formats::Strings ReportLines(const std::vector<Group>& groups, std::wstring_view date) {
  const std::wstring rule(70, L'-');
  formats::Strings lines{L"Report created on " + std::wstring(date) + L" by Tolvane Utilities.", L"",
                         L"Problems found on your computer: ", rule};
  size_t total = 0;
  for (const Group& group : groups) {
    lines.push_back(group.caption + L"(" + std::to_wstring(group.items.size()) + L" Problems found)");
    lines.push_back(L"");
    for (const Item& item : group.items) {
      lines.push_back(L"Section: " + platform::RootKeyToName(item.issue.root) + item.issue.key);
      lines.push_back(L"Reason : " + item.issue.description);
      lines.push_back(L"");
    }
    total += group.items.size();
  }
  lines.push_back(rule);
  lines.push_back(L"Problems found on your computer (Total " + std::to_wstring(total) + L" Problems):");
  return lines;
}

std::wstring ReportFileName(std::wstring_view chosen) {
  std::wstring name(chosen);
  if (!formats::Upper(name).ends_with(L".TXT")) name += L".txt";
  return name;
}

std::wstring IgnoreEntryOf(const foundation::RegData& issue) {
  return platform::RootKeyToName(issue.root) + issue.key + L"\\" + issue.valueName;
}

void AddIgnoreEntry(formats::Strings& list, std::wstring_view entry) {
  const std::wstring wanted = formats::Upper(std::wstring(entry));
  for (std::wstring& existing : list) {
    std::wstring_view bare = existing;
    if (bare.starts_with(L';')) bare.remove_prefix(1);
    if (formats::Upper(std::wstring(bare)) == wanted) {
      existing = entry;
      return;
    }
  }
  list.emplace_back(entry);
}

Status StoreIgnoreEntry(std::wstring_view entry) {
  auto key = platform::RegKey::Create(HKEY_CURRENT_USER, kIgnoreListKey);
  if (!key) return key.Error();
  return key->WriteBool(entry, true);
}

Status StoreIgnoreList(const formats::Strings& list) {
  if (const Status gone = platform::DeleteKeyTree(HKEY_CURRENT_USER, kIgnoreListKey); !gone && !gone.NotFound()) {
    return gone;
  }
  auto key = platform::RegKey::Create(HKEY_CURRENT_USER, kIgnoreListKey);
  if (!key) return key.Error();
  Status result;
  for (const std::wstring& entry : list) {
    if (const Status written = key->WriteBool(entry, true); !written && result) result = written;
  }
  return result;
}

}  // namespace corvand
