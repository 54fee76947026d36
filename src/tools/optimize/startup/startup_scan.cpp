#include "startup_scan.h"

namespace startup {

Status ScanStartupItems(const engines::StartupRules& rules, std::stop_token stop, platform::Progress& progress,
                        const std::function<void(TStartupItem)>& add) {
  engines::StartupScanOptions options{.includeDisabled = true, .reportFrom = std::nullopt};
  Status result = engines::ScanStartup(options, rules, stop, progress,
                                       [&](engines::StartupFinding finding) { add(FromFinding(std::move(finding))); });
  if (stop.stop_requested()) return result;
  const auto delayed = engines::ReadDelayItems();
  if (!delayed) {
    result.Merge(delayed.Error());
    return result;
  }
  for (const engines::DelayItem& stored : *delayed) {
    TStartupItem item = FromDelayItem(stored);
    engines::StartupRating rating = engines::RateStartupEntry(rules, item.name, item.command, item.programPath);
    item.rating = rating.rating;
    item.comment = std::move(rating.comment);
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
