#include "startup_scan.h"

#include <algorithm>
#include <span>

#include "engines/startup/startup_locations.h"
#include "formats/strings.h"

namespace startup {

Status ScanStartupItems(const engines::StartupRules& rules, std::stop_token stop, platform::Progress& progress,
                        const std::function<void(TStartupItem)>& add) {
  const auto delayed = engines::ReadDelayItems();
  // A StartUp-folder file moved to the delayed list waits in the folder's twin: it is listed once, as the delayed
  // item, so that it cannot be switched on or deleted as an entry of its own.
  std::vector<std::wstring> waiting;
  for (const engines::DelayItem& stored : delayed ? *delayed : std::span<const engines::DelayItem>()) {
    if (stored.unreadable) continue;
    // The command names the kept file itself, in quotes when it holds blanks.
    std::wstring file = formats::Trim(stored.command);
    if (file.size() >= 2 && file.front() == L'"' && file.back() == L'"') file = file.substr(1, file.size() - 2);
    waiting.push_back(std::move(file));
    if (auto program = engines::SplitStartupCommand(stored.command)) waiting.push_back(std::move(*program));
  }
  const auto isWaiting = [&](const TStartupItem& item) {
    if (!item.IsFolder() || item.enabled) return false;
    const std::wstring file = CurrentFile(item);
    return std::any_of(waiting.begin(), waiting.end(),
                       [&](const std::wstring& program) { return formats::SameText(program, file); });
  };
  engines::StartupScanOptions options{.includeDisabled = true, .reportFrom = std::nullopt};
  Status result = engines::ScanStartup(options, rules, stop, progress, [&](engines::StartupFinding finding) {
    TStartupItem item = FromFinding(std::move(finding));
    if (!isWaiting(item)) add(std::move(item));
  });
  if (stop.stop_requested()) return result;
  if (!delayed) {
    result.Merge(delayed.Error());
    return result;
  }
  for (const engines::DelayItem& stored : *delayed) {
    TStartupItem item = FromDelayItem(stored);
    if (!item.unreadable) {
      engines::StartupRating rating = engines::RateStartupEntry(rules, item.name, item.command, item.programPath);
      item.rating = rating.rating;
      item.comment = std::move(rating.comment);
    } else {
      item.rating = kNoRule;
    }
    add(std::move(item));
  }
  return result;
}

TStartup::TStartup(std::wstring rulesFile, Deliver deliver)
    : rulesFile_(std::move(rulesFile)), batches_(std::move(deliver)) {}

TStartup::~TStartup() {
  Terminate();
  WaitFor();
}

void TStartup::Execute() {
  // Without the rule list every entry is simply unrated; the entries themselves are still worth listing.
  engines::StartupRules rules;
  if (auto loaded = engines::StartupRules::Load(rulesFile_)) rules = std::move(*loaded);
  outcome_ =
      ScanStartupItems(rules, StopToken(), progress_, [this](TStartupItem item) { batches_.Add(std::move(item)); });
  batches_.Flush();
}

}  // namespace startup
