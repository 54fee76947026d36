#include "engines/registry/registry_clean.h"

#include "engines/backup/catalogue.h"
#include "engines/backup/texts.h"
#include "platform/registry.h"

namespace engines {

namespace {

template <class Item>
std::wstring Describe(const Item& item) {
  std::wstring text = platform::RootKeyToName(item.root) + L"\\" + std::wstring(platform::KeyPath(item.key));
  if (item.kind == foundation::IssueKind::kValue) text += L" - " + item.valueName;
  return text;
}

// Deletes one item; error::NotFound when it is gone already. `status` is what the window shows for it.
template <class Item>
Status DeleteItem(const Item& item, std::wstring& status) {
  if (item.kind == foundation::IssueKind::kKey) {
    status = foundation::Text(text::DeletingKey) + L" " + item.key;
    return platform::DeleteKeyTree(item.root, item.key);
  }
  auto key = platform::RegKey::Open(item.root, item.key, KEY_SET_VALUE | KEY_QUERY_VALUE);
  if (!key) return key.Error();
  status = foundation::Text(text::DeletingValue) + L" " + item.key + L" - " + item.valueName;
  return key->DeleteValue(item.valueName);
}

}  // namespace

template <class Item>
void BackupRegistryItems(BackupWriter& writer, std::span<const Item> items, std::vector<bool>& allowed,
                         CleanReport& report) {
  for (size_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    if (!allowed[i]) continue;
    const Status saved = item.kind == foundation::IssueKind::kKey
                             ? writer.AddRegistryKey(item.root, item.key)
                             : writer.AddRegistryValue(item.root, item.key, item.valueName);
    // What is not there has nothing to save and nothing to delete.
    if (saved || saved.NotFound()) continue;
    allowed[i] = false;
    if (item.checked) report.failed.push_back({i, Describe(item), saved, true});
  }
}

template <class Item>
CleanReport CleanRegistryItems(std::span<const Item> items, const CleanOptions& options, std::wstring_view catalogueKey,
                               std::stop_token stop, platform::Progress& progress) {
  CleanReport report;
  // A terminated clean no longer changes what the window shows.
  const std::stop_callback freeze(stop, [&progress] { progress.Freeze(); });
  std::vector<bool> allowed(items.size(), true);
  for (size_t i = 0; i < items.size(); ++i) {
    if (IsSafeRegistryKey(items[i].key)) continue;
    allowed[i] = false;
    if (items[i].checked) report.failed.push_back({i, Describe(items[i]), error::InvalidName, false});
  }
  if (options.backup) {
    auto writer = OpenCleanBackup(options, BackupKind::kRegistryDump, catalogueKey);
    if (!writer) {
      report.backup = writer.Error();
      return report;
    }
    BackupRegistryItems(*writer, items, allowed, report);
    if (!CommitCleanBackup(*writer, report)) return report;
  }
  ChangeAllowedItems(items, allowed, stop, progress, report, DeleteItem<Item>, Describe<Item>);
  return report;
}

template CleanReport CleanRegistryItems(std::span<const foundation::RegData>, const CleanOptions&, std::wstring_view,
                                        std::stop_token, platform::Progress&);
template CleanReport CleanRegistryItems(std::span<const foundation::SpywareData>, const CleanOptions&,
                                        std::wstring_view, std::stop_token, platform::Progress&);

void TRegistryClean::Execute() {
  report_ = CleanRegistryItems<foundation::RegData>(items_, options_, backup_key::kRegistry, StopToken(), progress_);
}

}  // namespace engines
